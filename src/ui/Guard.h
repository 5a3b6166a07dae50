#pragma once
// Every command of the program (action, button, menu item, grid or list event) runs
// through Guarded, so no error ever unwinds through Qt's signal and event code: the
// silent abort (EAbort) ends the command without a word, any other error goes to the
// application's error handler. TApplication::notify stays only as the last net.
#include <QObject>
#include <cstddef>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

// Runs command; receiver is the object whose command it is (for the error report).
void Guarded(QObject *receiver, const std::function<void()> &command);

namespace GuardDetail {
template <typename F, typename Args, std::size_t... I>
constexpr bool TakesFirst(std::index_sequence<I...>)
{
    return std::is_invocable_v<const F &, std::tuple_element_t<I, Args>...>;
}

template <typename F, typename Args, std::size_t... I>
void CallFirst(const F &f, Args &args, std::index_sequence<I...>)
{
    f(std::get<I>(std::move(args))...);
}

// Calls f with as many of the leading arguments as it takes, as a slot would be.
template <std::size_t N, typename F, typename Args>
void CallWithLeading(const F &f, Args &args)
{
    if constexpr (TakesFirst<F, Args>(std::make_index_sequence<N>()))
        CallFirst(f, args, std::make_index_sequence<N>());
    else if constexpr (N > 0)
        CallWithLeading<N - 1>(f, args);
    else
        static_assert(N > 0, "the command takes none of the signal's arguments");
}
} // namespace GuardDetail

// A slot that runs f guarded, for connect(): connect(b, &QPushButton::clicked, this,
// Guard(this, [this] { ... })). f gets the leading arguments of the signal it takes.
template <typename F>
auto Guard(QObject *receiver, F f)
{
    return [receiver, f = std::move(f)](auto &&...args) {
        Guarded(receiver, [&] {
            auto all = std::forward_as_tuple(std::forward<decltype(args)>(args)...);
            GuardDetail::CallWithLeading<sizeof...(args)>(f, all);
        });
    };
}
