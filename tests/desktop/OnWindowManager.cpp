// Each test of the desktop suites runs under the window manager that ZX_TEST_WM names.
#include "support/WindowManagerProcess.h"

namespace {
[[maybe_unused]] const ::testing::Environment* const windowManager
    = ::testing::AddGlobalTestEnvironment(new XTesting::WindowManagerEnvironment);
} // namespace
