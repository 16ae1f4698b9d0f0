#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTest>

namespace TestSupport {

/// The child of parent named name (any name when empty), or nullptr, also for no parent.
template<typename T> T *childNamed(const QObject *parent, const QString &name)
{
    return parent ? parent->findChild<T *>(name) : nullptr;
}

inline QByteArray missingChildMessage(const char *type, const QString &name)
{
    return QByteArray("no ") + type + " named \"" + name.toUtf8() + '"';
}

} // namespace TestSupport

/// Declares `Type *const variable`, parent's child of that type named name, and fails the
/// running test function (instead of crashing the whole executable on a null pointer) when
/// there is none. For test functions and lambdas that return void, as QVERIFY is.
#define FWR_FIND_CHILD(Type, variable, parent, name)                                               \
    Type *const variable = TestSupport::childNamed<Type>((parent), (name));                        \
    QVERIFY2(variable, TestSupport::missingChildMessage(#Type, (name)).constData())
