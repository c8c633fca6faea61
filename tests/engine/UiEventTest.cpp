#define ALLOC_COUNTER_READ_ONLY
#include "bench/AllocCounter.h"
#include "engine/ui/UiEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A listener may clear the list it runs from (it finishes, the rest do not run)
// or add to it (the new one waits for the next invoke), and invoking listeners
// with captures too large for a std::function's own room allocates nothing.
TEST(UiEventTest, ListenersChangingTheListWhileTheyRunAndInvokingCostsNoHeap) {
    eng::UiEvent<> event;
    std::vector<std::string> heard;
    const std::string name = "a name past the small-string room";
    event.addListener([&heard, name] { heard.push_back(name + " 1"); });
    event.addListener([&event, &heard, name] {
        event.addListener([&heard] { heard.push_back("added"); });
        heard.push_back(name + " 2");
    });
    event.invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{name + " 1", name + " 2"}));
    EXPECT_EQ(event.listenerCount(), 3u);

    eng::UiEvent<> clearing;
    std::string tail(40, 'x');
    clearing.addListener([&clearing, &heard, tail] {
        clearing.removeAllListeners();
        heard.push_back(tail);  // still alive: the listener was not freed under itself
    });
    clearing.addListener([&heard] { heard.push_back("never"); });
    heard.clear();
    clearing.invoke();
    EXPECT_EQ(heard, std::vector<std::string>{tail});
    EXPECT_EQ(clearing.listenerCount(), 0u);

    eng::UiEvent<> quiet;
    int calls = 0;
    quiet.addListener([&calls, name, tail] { calls += static_cast<int>(name.size() + tail.size()) > 0; });
    const long long start = allocationCount();
    for (int i = 0; i < 3; ++i) quiet.invoke();
    EXPECT_EQ(allocationCount() - start, 0);
    EXPECT_EQ(calls, 3);
}

}  // namespace
