#pragma once

#include <QValidator>

/// Keeps a line edit to one line: line breaks that a paste or a drop brings in become spaces
/// (CR LF as one), so the words of several lines do not run together. Tabs stay.
class SingleLineValidator : public QValidator
{
    Q_OBJECT

public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override;
};
