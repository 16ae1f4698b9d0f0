#pragma once

#include <functional>
#include <utility>

template<typename Signature> class SeamGuard;
template<typename Signature> class Seam;

/// A call that tests may answer in place of the real one: a modal dialog, the desktop, the
/// clipboard, the disk or the window system. Calling the seam calls its replacement while a
/// SeamGuard holds one, and the standard function otherwise. Each seam is one static object,
/// reached through a function of the code that owns it:
///
///     Seam<bool(const QString &target)> &shellOpener();
///     ...
///     return shellOpener()(target);
template<typename Result, typename... Args> class Seam<Result(Args...)>
{
public:
    using Function = std::function<Result(Args...)>;

    explicit Seam(Function standard)
        : m_standard(std::move(standard))
    {}
    Seam(const Seam &) = delete;
    Seam &operator=(const Seam &) = delete;

    Result operator()(Args... args) const
    {
        // A copy: a guard made or ended while the call runs (a session that ends while a box is
        // up) must not move the running function away under it.
        const Function call = m_replacement ? m_replacement : m_standard;
        return call(std::forward<Args>(args)...);
    }

private:
    friend class SeamGuard<Result(Args...)>;

    Function m_standard;
    Function m_replacement;
};
