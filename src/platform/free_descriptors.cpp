// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/free_descriptors.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace purgix {

int CountFreeDescriptors(int most, int &why)
{
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        // When the raise is refused, the count simply runs under the old limit.
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
    std::vector<int> opened;
    why = 0;
    // Each descriptor stays open until the count ends, or the same one would be counted again.
    // With 5 free and `most` 8, the sixth open fails and 5 is returned.
    while (int(opened.size()) < most) {
        const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            why = errno;
            break;
        }
        opened.push_back(fd);
    }
    for (const int fd : opened)
        ::close(fd);
    return int(opened.size());
}

int CheckFreeDescriptors(int count)
{
    int why = 0;
    CountFreeDescriptors(count, why);
    return why;
}

} // namespace purgix
