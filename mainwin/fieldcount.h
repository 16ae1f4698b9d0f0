#pragma once

#include <cstddef>
#include <utility>

/// How many fields a plain struct (an aggregate without bases) has, found at compile time: a
/// function that must handle every field states the count it knows, and a field added later
/// stops the build there instead of being left out unnoticed.
namespace fieldcount {

struct AnyField
{
    template<typename T> operator T() const;
};

template<typename T, std::size_t... I> constexpr bool bracesTake(std::index_sequence<I...>)
{
    return requires
    {
        T{(void(I), AnyField{})...};
    };
}

template<typename T, std::size_t N = 0> constexpr std::size_t of()
{
    if constexpr (!bracesTake<T>(std::make_index_sequence<N + 1>{}))
        return N;
    else
        return of<T, N + 1>();
}

} // namespace fieldcount
