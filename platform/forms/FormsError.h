#pragma once
#include <QString>
#include <stdexcept>

// An error that no handler catches: the forms layer's dispatcher reports it and ends the program.
// The message goes in the box; a longer detail, when there is one, goes to standard error in its place.
class FormsError : public std::runtime_error {
 public:
  explicit FormsError(const QString& message, QString detail = {})
      : std::runtime_error(message.toStdString()), detail_(std::move(detail)) {}
  QString message() const { return QString::fromStdString(what()); }
  const QString& detail() const { return detail_; }

 private:
  QString detail_;
};
