#pragma once
// The frames that a window manager draws around the program's windows. A form's Left, Top,
// Width and Height are its outer rectangle, so the layer needs a window's frame before the
// window is first mapped, to give it the right client area, and must hear of the frame the
// window manager really draws once it does.

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QWidget;
class TWindowPlacement;

class TWindowFrames : public QAbstractNativeEventFilter
{
public:
    // Listens to the window system for as long as it lives.
    TWindowFrames();
    ~TWindowFrames() override;
    TWindowFrames(const TWindowFrames&) = delete;
    TWindowFrames& operator=(const TWindowFrames&) = delete;

    // The frame that the window manager will draw around the unmapped window: the one it drew
    // around the last window of the same kind, else around a stand-in of that kind, else the
    // one it names when asked; none without a window manager or when it does none of these.
    QMargins Expected(QWidget* window);
    // Starts learning the frame of windows of the sample's kind before one needs it: the
    // window manager frames a stand-in while the program goes on building its windows, and
    // the first window of the kind (or of any kind) waits only for what is left of that.
    void Foresee(std::unique_ptr<QWidget> sample);
    // Readies a window that was shown before to be shown again: waits until the window manager
    // has let go of it (shown again before that, it could be left without a frame), and puts
    // it back where Qt has it.
    void PrepareReshow(QWidget* window);
    // A window manager runs, whose taking of each window is heard.
    bool HasManager();
    // Looks again which window manager runs; when it has started, ended or been replaced since
    // the last look, the frames learnt from the one before are dropped. Returns a number that
    // changes with every such change, by which a frame learnt earlier is known to be stale.
    unsigned RefreshManager();

    // The placements of the program's windows, told of the frames drawn around them.
    void Add(TWindowPlacement* placement);
    void Remove(TWindowPlacement* placement);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    struct Kind
    {
        std::optional<QMargins> drawn; // around a window of this kind, in its normal state
        std::optional<QMargins> named; // by the window manager, asked before mapping
    };

    // What was sent to the window manager to learn a window's frame.
    struct Asked
    {
        unsigned standIn; // mapped for it to frame
        bool requested; // the window's frame was requested too
    };
    // A frame being learnt from a sample window, before any window of its kind asked.
    struct Foresight
    {
        int kind;
        std::unique_ptr<QWidget> sample;
        Asked asked;
    };

    // Sends the window manager a stand-in of the window's kind to frame and, unless it answers
    // no such request, a request for the window's frame.
    Asked Ask(unsigned window);
    // Learns a kind's frame from what the window manager made of what was sent for the window.
    void Learn(Kind& kind, unsigned window, const Asked& asked);
    // Learns what the foresight was started for, if one was.
    void EndForesight();
    TWindowPlacement* PlacementOf(unsigned window) const;
    void FrameReported(unsigned window);
    void WindowLeftManager(unsigned window);

    std::vector<TWindowPlacement*> placements_;

    std::map<int, Kind> kinds_; // by window flags
    std::optional<Foresight> foresight_;
    unsigned manager_ = 0;
    unsigned generation_ = 0;
    bool silent_ = false; // the window manager has stopped answering: it is not waited for again
    // It frames windows but answers no request for a frame (KWin): it is not asked again.
    bool unasked_ = false;
};
