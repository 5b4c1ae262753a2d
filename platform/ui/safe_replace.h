#pragma once
// Replacing a file so that a failed write never costs the old one: the bytes go to a new file in
// the same folder, which takes the old one's name only after every write, the flush to the disk
// and the close have succeeded. QSaveFile is not enough on Qt 6.4: its commit() misses a failed
// last write and renames the empty file over the old one.

#include <QByteArrayView>
#include <QString>

// Creates or replaces the file at path with bytes; a symbolic link is followed and its target
// replaced, and a replaced file keeps its permissions. Only a regular file is replaced: a folder,
// pipe or device of that name is refused. True on success; otherwise the old file is left as it
// was, no temporary file remains and *error reads "Writing '<path>' failed: <system's text>".
bool SafeReplaceFile(const QString& path, QByteArrayView bytes, QString* error);

// Whether SafeReplaceFile could write bytes to path now (a writable folder, room for the bytes,
// a regular file or none), found by writing them to a temporary file beside it and removing that
// again, without waiting for the disk. The file itself is not touched. *error as above.
bool CanReplaceFile(const QString& path, QByteArrayView bytes, QString* error);
