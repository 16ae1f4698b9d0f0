#include "cli/standarddescriptors.h"

#if __has_include(<unistd.h>)
#include <cerrno>
#include <fcntl.h>
#include <initializer_list>
#include <unistd.h>

int holdClosedStandardDescriptors()
{
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // open() takes the lowest free number, and the ones below fd are open by now.
        if (::open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY) == -1)
            return errno;
    }
    return 0;
}
#else
// Placeholders are for POSIX descriptors; elsewhere nothing is held.
int holdClosedStandardDescriptors()
{
    return 0;
}
#endif
