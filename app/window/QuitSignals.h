#pragma once

namespace window {

// SIGINT and SIGTERM become a request to quit the way the application does
// (quit notifications, then the save), instead of ending the process on the
// spot. The handlers are in place while an instance lives.
class QuitSignals {
public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // Whether a quit signal has arrived since the handlers went in.
    static bool requested();
};

}  // namespace window
