#pragma once
// Opening the files the tool reads (settings, languages, loader templates, configuration records)
// only when they are regular files: a pipe of that name would block the read until some other
// program writes to it, and a folder or device holds no such file.

#include <QFile>
#include <QString>

// Opens path for reading into file. False when it is missing, cannot be opened or is not a
// regular file; *error then names the path and the reason.
bool openRegularFile(QFile& file, const QString& path, QString* error);
