#pragma once

#include <utility>

/// Swaps a test seam for the guard's lifetime: the constructor installs a replacement through
/// the seam's setter (setShellOpener, setClipboardWriter, setErrorBoxPresenter,
/// MessageBox::setPresenter, ColorPopup::setColorDialogRunner: each returns the one it
/// replaced), the destructor puts the previous one back. A check that fails half-way through a
/// test thus never leaves a seam calling into the test's dead locals.
///
///     const SeamGuard opener(setShellOpener, [&](const QString &target) { ... });
template<typename Seam> class SeamGuard
{
public:
    using Setter = Seam (*)(Seam);

    template<typename Replacement>
    SeamGuard(Setter set, Replacement &&replacement)
        : m_set(set)
        , m_previous(set(Seam(std::forward<Replacement>(replacement))))
    {}
    ~SeamGuard() { m_set(std::move(m_previous)); }

    SeamGuard(const SeamGuard &) = delete;
    SeamGuard &operator=(const SeamGuard &) = delete;

private:
    Setter m_set;
    Seam m_previous;
};

template<typename Seam, typename Replacement>
SeamGuard(Seam (*)(Seam), Replacement &&) -> SeamGuard<Seam>;
