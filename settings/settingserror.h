#pragma once

#include <stdexcept>

/// A failure of the settings store that the user is told about: a value of the wrong type, or
/// settings that cannot be written. The message is the text of the error box.
class SettingsError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
