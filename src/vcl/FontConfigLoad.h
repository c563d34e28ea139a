#pragma once
// Reads the system's font configuration and font list on a thread of its own. The first text
// the program measures needs them, and reading them takes longer than anything else before
// the first window shows; begun before the application object is made, the read runs while
// Qt loads its platform plugin and connects to the display.

#include <thread>

class TFontConfigLoad
{
public:
    // Starts the read; if no thread can be started, the first text reads them itself.
    TFontConfigLoad();
    // Waits for the read to finish.
    ~TFontConfigLoad();
    TFontConfigLoad(const TFontConfigLoad&) = delete;
    TFontConfigLoad& operator=(const TFontConfigLoad&) = delete;

    // Waits for the read to finish: call before the first text is measured or drawn, so that
    // Qt never reads them at the same time.
    void Wait();

private:
    std::thread reader_;
};
