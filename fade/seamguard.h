#pragma once

#include "fade/seam.h"

#include <utility>

/// Replaces what a Seam does for the guard's lifetime and puts back what it did before when the
/// guard goes, however the scope ends: a check that fails half-way through a test never leaves
/// the seam calling into the test's dead locals. Guards of one seam nest; an empty replacement
/// stands for the standard function.
///
///     const SeamGuard opener(shellOpener(), [&](const QString &target) { ... });
template<typename Signature> class [[nodiscard]] SeamGuard
{
public:
    using Function = typename Seam<Signature>::Function;

    SeamGuard(Seam<Signature> &seam, Function replacement)
        : m_seam(seam)
        , m_previous(std::exchange(seam.m_replacement, std::move(replacement)))
    {}
    ~SeamGuard() { m_seam.m_replacement = std::move(m_previous); }

    SeamGuard(const SeamGuard &) = delete;
    SeamGuard &operator=(const SeamGuard &) = delete;

private:
    Seam<Signature> &m_seam;
    Function m_previous;
};
