#pragma once
// Which journals a put-back obeys: those of the folder itself, and those an earlier build kept
// in this user's state folder, each read only as far as its owner and rights allow.
#include "stoppedsaves.h"

#include <QByteArray>
#include <QString>

#include <sys/stat.h>

namespace SavePath {

// Takes the journal `name` of the folder `dfd` (`folder`): obeyed when it is this user's and
// private and its writer is gone; kept and said when it cannot be. Another account's journal
// (but root's) that this run cannot read holds nothing and is not said: anyone who may write
// into a shared folder can leave one. One it can read that is its writer's alone (root
// reading a user's) is never obeyed: it holds its names, and a stopped one is said with its
// targets, which may be mixed.
void TakeFolderJournal(int dfd, const QString& folder, const QByteArray& name, BatchRecovery& r);

// The journals an earlier build kept in this user's state folder (format 2), for the folder
// `dfd` of the identity `id`: read only when that folder is this user's, no link and writable
// by nobody else. A folder that is not is said when it holds journals (or cannot be listed),
// and every leftover of `folder` is kept, as those journals may name any. Nothing is made there.
void TakeStateJournals(int dfd, const struct stat& id, const QString& folder, BatchRecovery& r);

// The journals found and not obeyed (open to others, another account's or root's, or in a state
// folder not followed), in one text for the user; empty when there is none.
QString UnobeyedJournalsMessage(const BatchRecovery& r);

}  // namespace SavePath

// The folder where an earlier build kept this user's journals (it may not exist; nothing
// makes it now).
QString BatchJournalFolder();
