#pragma once
// Every command of the program (action, button, menu item, grid or list event) runs
// through Guarded, so no error ever unwinds through Qt's signal and event code: the
// silent abort (EAbort) ends the command without a word, any other error goes to the
// application's error handler. TApplication::notify stays only as the last net.
#include <QObject>
#include <functional>
#include <type_traits>
#include <utility>

// Runs command; receiver is the object whose command it is (for the error report).
void Guarded(QObject *receiver, const std::function<void()> &command);

// A slot that runs f guarded, for connect(): connect(b, &QPushButton::clicked, this,
// Guard(this, [this] { ... })). The slot's arguments are passed on to f when it takes them.
template <typename F>
auto Guard(QObject *receiver, F f)
{
    return [receiver, f = std::move(f)](auto &&...args) {
        Guarded(receiver, [&] {
            if constexpr (std::is_invocable_v<F &, decltype(args)...>)
                f(std::forward<decltype(args)>(args)...);
            else
                f();
        });
    };
}
