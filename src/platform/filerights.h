#pragma once
// What a copy of the save path grants: the target's group, ACL and mode, or what a plain create
// in its folder gives; never, at any moment, more than the finished file grants.
#include <QByteArray>
#include <QString>

#include <sys/stat.h>

namespace SavePath {

// The copy takes what the target `st` at `target` grants, and only that: its group, its ACL,
// every entry as it is, then its mode (setgid and sticky bits included). The ACL goes first,
// while the copy is still private: a mode set before it would open the mask over entries the
// copy took from its folder's default. Where the copy cannot have the target's group, the
// group's rights are left out rather than given to another group. Where it cannot have the
// target's ACL, the mode grants the owner, the owning group (its entry limited by the mask)
// and others what the ACL granted them, the other entries are lost, and `aclLost` is set.
void GiveTargetPermissions(int fd, const QByteArray& target, const struct stat& st, bool& aclLost);

// The copy's permissions once it is complete: the target's where there is one; else those of a
// plain create in its folder, which a copy `madeAsNew` was given by the kernel already.
void TakeTargetPermissions(int fd, const QString& target, bool madeAsNew, bool& aclLost);

// Tests only: true makes every ACL set on a copy fail.
void SetAclRefused(bool refused);
// Tests only: reads the process's umask again.
void ReadUmaskAgain();

}  // namespace SavePath
