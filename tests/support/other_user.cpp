// SPDX-License-Identifier: GPL-3.0-or-later
#include "other_user.h"

#include <QFile>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs work without root's rights by forking a child that gives them up, and hands the result back
// as its exit status, where 255 also stands for a failed fork, a failed drop or an abnormal end.
int AsOrdinaryUser(const std::function<int()> &work)
{
    if (::geteuid() != 0)
        return work();
    const pid_t child = ::fork();
    if (child == 0) {
        // The user id goes last: once it is dropped, the process may no longer change its groups.
        if (::setgroups(0, nullptr) != 0 || ::setgid(OrdinaryUserId) != 0 || ::setuid(OrdinaryUserId) != 0)
            ::_exit(255);
        ::_exit(work());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return 255;
    return WEXITSTATUS(status);
}

void GiveToOrdinaryUser(const QString &path)
{
    if (::geteuid() == 0 && ::lchown(QFile::encodeName(path).constData(), OrdinaryUserId, OrdinaryUserId) != 0)
        qFatal("cannot give %s to the ordinary user", qPrintable(path));
}
