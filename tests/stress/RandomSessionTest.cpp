// A long random session on the real main window, through the layer and without a display:
// ZX_STRESS_STEPS sets the length (default 100000), ZX_STRESS_SEED the seed (default: a fresh
// one, printed, so a failure can be replayed).
#include "stress/RandomSession.h"
#include <gtest/gtest.h>

TEST(RandomSession, KeepsEveryPromiseStepAfterStep)
{
    const quint64 seed = SessionSeed();
    RandomSession session(seed);
    KeepEveryPromise(session, seed, 100000);
}
