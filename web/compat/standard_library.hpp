// What the sources use of C++20's standard library that Emscripten 3.1.6's libc++ predates;
// included ahead of every source of the browser build. Each piece stands aside when the
// library has its own, and all stand aside in sources older than C++20 (ANN's).
#pragma once

#include <memory>
#include <type_traits>

#if __cplusplus >= 202002L && !defined(__cpp_lib_smart_ptr_for_overwrite)
namespace std {

template <class T>
requires is_unbounded_array_v<T> unique_ptr<T> make_unique_for_overwrite(size_t count) {
    return unique_ptr<T>(new remove_extent_t<T>[count]);
}

template <class T>
requires(!is_array_v<T>) unique_ptr<T> make_unique_for_overwrite() {
    return unique_ptr<T>(new T);
}

}  // namespace std
#endif
