#pragma once
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <spdlog/fmt/fmt.h>

namespace eng {

enum class LogLevel { Normal, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The debug log: to the console (when enabled), to a file (when set), and to
// an in-memory list that tests and the script driver read back.
class Log {
public:
    static void info(std::string_view text);
    static void error(std::string_view text);

    // Formatted on the stack (up to 500 bytes), so a short line costs no heap.
    template <class... A>
    static void infof(fmt::format_string<A...> f, A&&... a) {
        formatted(&Log::info, f, std::forward<A>(a)...);
    }
    template <class... A>
    static void errorf(fmt::format_string<A...> f, A&&... a) {
        formatted(&Log::error, f, std::forward<A>(a)...);
    }

    // Called with every error line as it is written, on the writer's thread and
    // under the log's lock (keep it to a flag); empty: none.
    static void setErrorHook(std::function<void(std::string_view)> hook);

    static void setConsole(bool on);
    // Appends to `path`; empty closes the file. Returns false when it cannot be opened.
    static bool setFile(const std::string& path);

    // Lines written since the last take (at most the newest 10000).
    static std::vector<LogLine> take();
    static void clear();

private:
    template <class... A>
    static void formatted(void (*write)(std::string_view), fmt::format_string<A...> f, A&&... a) {
        fmt::memory_buffer text;
        fmt::format_to(std::back_inserter(text), f, std::forward<A>(a)...);
        write({text.data(), text.size()});
    }
};

}  // namespace eng
