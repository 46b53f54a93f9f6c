// Running part of a test as an ordinary user: nobody when the tests run as the
// superuser, else the user running them.
#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/graphics/FileFixture.h"

struct UserIds {
    uid_t uid;
    gid_t gid;
};

inline UserIds Nobody()
{
    const passwd* entry = ::getpwnam("nobody");
    return entry ? UserIds{entry->pw_uid, entry->pw_gid} : UserIds{65534, 65534};
}

inline constexpr int kCannotChangeUser = 3;

// Drops this process to nobody when it is the superuser's, a member of the
// `groups` besides nobody's own. False when that fails.
inline bool BecomeOrdinaryUser(const std::vector<gid_t>& groups = {})
{
    const UserIds nobody = Nobody();
    return ::geteuid() != 0 ||
           (::setgroups(groups.size(), groups.data()) == 0 && ::setresgid(nobody.gid, nobody.gid, nobody.gid) == 0 &&
            ::setresuid(nobody.uid, nobody.uid, nobody.uid) == 0);
}

// Runs `action` in a child process once `prepare` has made the child what the
// test needs, and returns the text that `action` gives back. Nothing when
// `prepare` fails.
inline std::optional<std::string> ResultInChild(const std::function<bool()>& prepare,
                                                const std::function<std::string()>& action)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return "(no pipe to the child process)";
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        if (!prepare())
            ::_exit(kCannotChangeUser);
        const std::string result = action();
        const bool sent = ::write(channel[1], result.data(), result.size()) == static_cast<ssize_t>(result.size());
        ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    std::string result;
    char buffer[256];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, static_cast<std::size_t>(got));
    ::close(channel[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return "(the child process failed)";
    if (WEXITSTATUS(status) == kCannotChangeUser)
        return std::nullopt;
    return WEXITSTATUS(status) == 0 ? result : "(the child process failed)";
}

// Runs `action` in a child process as an ordinary user and returns the
// message of the exception it raised or "(no exception)". Nothing when the
// child cannot become nobody.
inline std::optional<std::string> MessageAsOrdinaryUser(const std::function<void()>& action,
                                                        const std::vector<gid_t>& groups = {})
{
    return ResultInChild([&groups] { return BecomeOrdinaryUser(groups); },
                         [&action] { return MessageOf<Exception>(action); });
}

inline constexpr const char* kNoOrdinaryUser = "cannot become nobody: what an ordinary user may do goes untested";
