#pragma once

/// Puts a placeholder on each of standard input, output and error that is closed, so that no
/// file the tool opens later (the temporary file of a large piped input) takes its number and
/// receives the markup or is read as input. The placeholder is /dev/null opened the other way
/// round, standard input for writing and output and error for reading, so using it fails with
/// EBADF just as the closed descriptor did.
///
/// Returns 0, or the errno when a placeholder could not be opened.
int holdClosedStandardDescriptors();
