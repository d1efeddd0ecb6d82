// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

// The unprivileged account that root's tests act as.
constexpr unsigned OrdinaryUserId = 65534;

// Runs `work` as an ordinary user and returns what it returns (0 to 255):
// as it is for a user who is one already; for root, in a child process that
// drops root first (only code that needs no Qt belongs in `work` then).
int AsOrdinaryUser(const std::function<int()> &work);

// Gives `path` to the ordinary user when running as root, so that the
// child of AsOrdinaryUser owns it; does nothing otherwise.
void GiveToOrdinaryUser(const QString &path);
