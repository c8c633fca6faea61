#pragma once
// The coroutine names in std, on every toolchain we build with. The browser
// toolchain's C++ library ships them only under <experimental/coroutine>; the
// compiler itself handles both, so code written against <coroutine> runs the same.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
