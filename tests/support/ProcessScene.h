#pragma once

#include "tests/support/RecordingDevice.h"

namespace testkit {

// One recording scene for the whole process, made on the first call and never destroyed (its
// temporary folder is removed at exit), for programs that run many inputs, such as fuzz
// targets: the process's own folder stays current, fatal load errors throw FatalLoad and the
// frame delta is 1/30 s.
RecordingScene& ProcessScene();

}  // namespace testkit
