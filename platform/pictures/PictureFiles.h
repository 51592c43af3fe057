#pragma once
#include <QImage>
#include <QString>

// A picture file read and decoded, or why it could not be: `problem` is empty on success.
struct PictureRead {
  QImage picture;
  QString problem;
};

// Reads a bitmap file once into memory, checks its header as hostile input and decodes those same
// bytes. The file is read anew on every call; bytes equal to those of the last read of a path the
// program keeps give the picture kept from them, without checking and decoding them again
// (PictureCache::check). The problem, in Japanese, names the field or the file or folder at fault,
// from what the system said.
PictureRead readPictureFile(const QString& path);

// The two halves of a read. The whole file, read once, or why it cannot be (empty when it was read)...
QString readPictureBytes(const QString& path, QByteArray& bytes);
// ... and those bytes checked as hostile input and decoded.
PictureRead decodePictureBytes(QByteArray bytes);

// Why the files of this folder cannot be reached (it is missing, is a file, cannot be entered, is a
// symlink loop), or empty when it can be searched.
QString pictureFolderProblem(const QString& folder);

// The error text of a picture file that cannot be read: the path and, on its own line, the reason.
QString pictureFailure(const QString& path, const QString& problem);
