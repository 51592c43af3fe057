#pragma once
#include <QString>
#include <stdexcept>

// An error that no handler catches: the forms layer's dispatcher reports it and ends the program.
class FormsError : public std::runtime_error {
 public:
  explicit FormsError(const QString& message) : std::runtime_error(message.toStdString()) {}
  QString message() const { return QString::fromStdString(what()); }
};
