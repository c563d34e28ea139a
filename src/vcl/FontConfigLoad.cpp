#include "vcl/FontConfigLoad.h"
#include <fontconfig/fontconfig.h>
#include <system_error>

TFontConfigLoad::TFontConfigLoad()
{
    try {
        // Qt's own later call finds the configuration loaded and returns at once.
        reader_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to spare: Qt reads the configuration when it first needs it.
    }
}

TFontConfigLoad::~TFontConfigLoad()
{
    Wait();
}

void TFontConfigLoad::Wait()
{
    if (reader_.joinable())
        reader_.join();
}
