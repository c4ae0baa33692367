#pragma once

#include "tools/sound/Wave.h"

namespace soundtool {

// The game's short sounds, mono at 44.1 kHz, before levelling.
constexpr int kEffectRate = 44100;

Wave MakeFillClick();    // a filled cell opens: a warm wooden tock
Wave MakeCrossClick();   // an empty cell opens: a softer, lower tick
Wave MakeErrorClick();   // a cell opened with the wrong tool: a dull, dissonant bonk
Wave MakeHint();         // the hint: a rising sparkle of bells
Wave MakeLevelShow();    // a level starts: a breath of air and a rising chime
Wave MakeLevelWin();     // the level is solved: an arpeggio into a ringing chord
Wave MakeLevelLose();    // the level is lost: a soft falling minor phrase
Wave MakeButtonClick();  // a button: a short pop
Wave MakeButtonBack();   // back and close buttons: a lower pop
Wave MakePageTurn();     // a page of a grid slides: a soft swish

}  // namespace soundtool
