// The C++20 coroutine library, wherever the toolchain keeps it: <coroutine>
// in g++, MinGW and clang's libc++ of today, <experimental/coroutine> in the
// libc++ of the web build's Emscripten.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace coro = std;
#else
#include <experimental/coroutine>
namespace coro = std::experimental;
#endif
