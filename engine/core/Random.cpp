/*
 * Steps one 32-bit state; unsigned arithmetic wraps modulo 2^32, and from 0 the first draw is
 * 1013904223.
 */
#include "engine/core/Random.h"

namespace ZAR {
namespace {

uint32_t g_RandomState = 0;

}  // namespace

uint32_t RandomNext() {
    g_RandomState = g_RandomState * 1664525u + 1013904223u;
    return g_RandomState;
}

uint32_t RandomState() {
    return g_RandomState;
}

void RandomSeed(uint32_t state) {
    g_RandomState = state;
}

}  // namespace ZAR
