//===- toolkit/text/ZtStatus.h - The message list ---------------*- C++ -*-===//
//
// All failures travel through one process-wide message list, ztStatus. A
// failing operation pushes an error (ztError) or, for something that does not
// stop the work, a warning (ztWarning) and returns a failure value; its caller
// tests ztStatus.hasError() and, when an error is pending, pushes its own
// more general message and returns in turn. The list holds the newest
// message first. Only the top of the program prints the list
// (ztReportStatus), which also empties it.
//
// Text that is already built (from file contents or names) is pushed with
// the ZtStr forms, never as a format.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_TEXT_ZTSTATUS_H
#define LW_TOOLKIT_TEXT_ZTSTATUS_H

#include "toolkit/text/ZtStr.h"
#include "toolkit/text/ZtWordWrap.h"

#include <cstdint>
#include <iosfwd>

/// The kind of a message.
enum class ZtStatusKind : std::uint8_t { Error = 0, Warning = 1 };

/// One message: its kind, its text and the next, older message. A message
/// owns the chain of older messages behind it.
class ZtStatusMessage {
public:
  /// An error with a null text and no next message.
  ZtStatusMessage() : kind_(ZtStatusKind::Error), next_(nullptr) {}
  ZtStatusMessage(ZtStatusKind kind, const ZtStr &text, ZtStatusMessage *next)
      : kind_(kind), text_(text), next_(next) {}
  /// A deep copy of the message and its older messages.
  ZtStatusMessage(const ZtStatusMessage &other);
  /// Deletes the message and the whole chain of older messages.
  ~ZtStatusMessage();
  /// Replaces kind, text and older messages by deep copies of the other's;
  /// safe on itself and on a message of its own chain.
  ZtStatusMessage &operator=(const ZtStatusMessage &other);

  bool isError() const { return kind_ == ZtStatusKind::Error; }
  bool isWarning() const { return kind_ == ZtStatusKind::Warning; }
  void setError() { kind_ = ZtStatusKind::Error; }
  void setWarning() { kind_ = ZtStatusKind::Warning; }
  ZtStr text() const { return text_; }
  ZtStatusMessage *next() const { return next_; }
  bool hasNext() const { return next_ != nullptr; }

  /// The text becomes line, a line feed, then the old text.
  void prependLine(const ZtStr &line);
  /// The text becomes the old text, a line feed, then line.
  void appendLine(const ZtStr &line);

private:
  friend class ZtStatus;

  /// A deep copy of the chain starting at first, made without recursion.
  static ZtStatusMessage *copyChain(const ZtStatusMessage *first);
  /// Deletes the chain starting at first, without recursion.
  static void deleteChain(ZtStatusMessage *first);

  ZtStatusKind kind_;
  ZtStr text_;
  ZtStatusMessage *next_;
};

/// A list of messages, newest first. The list owns its messages.
class ZtStatus {
public:
  constexpr ZtStatus() : head_(nullptr) {}
  /// A deep copy: every message is copied (kind, text, order).
  ZtStatus(const ZtStatus &other);
  ~ZtStatus();
  /// Deletes its own messages, then deep-copies the other's.
  ZtStatus &operator=(const ZtStatus &other);

  /// Pushes an error formatted printf-style (at most 1023 characters).
  void error(const char *fmt, ...) __attribute__((format(printf, 2, 3)));
  /// Pushes an error with the text unchanged.
  void error(const ZtStr &text);
  /// Pushes a warning formatted printf-style (at most 1023 characters).
  void warning(const char *fmt, ...) __attribute__((format(printf, 2, 3)));
  /// Pushes a warning with the text unchanged.
  void warning(const ZtStr &text);

  /// True when the newest message is an error (a newer warning hides an
  /// older error).
  bool hasError() const;
  /// True when the newest message is a warning.
  bool hasWarning() const;
  bool hasMessages() const { return head_ != nullptr; }
  /// The newest message, or null.
  ZtStatusMessage *head() const { return head_; }

  /// Formats a line and puts it before the newest message's text; nothing on
  /// an empty list.
  void prependLine(const char *fmt, ...) __attribute__((format(printf, 2, 3)));
  /// Formats a line and puts it after the newest message's text; nothing on
  /// an empty list.
  void appendLine(const char *fmt, ...) __attribute__((format(printf, 2, 3)));

  /// Deletes every message.
  void clear();

private:
  void push(ZtStatusKind kind, const ZtStr &text);

  ZtStatusMessage *head_;
};

/// The process-wide message list.
extern ZtStatus ztStatus;

/// Push an error or a warning on the process-wide list, formatted
/// printf-style (at most 1023 characters) or with a text unchanged.
void ztError(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
void ztError(const ZtStr &text);
void ztWarning(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
void ztWarning(const ZtStr &text);

/// Writes a message chain, starting at first, in the report layout.
std::ostream &operator<<(std::ostream &out, const ZtStatusMessage *first);
/// Renders the chain starting at first as operator<< writes it into out.
void ztStatusText(ZtStr &out, const ZtStatusMessage *first);

/// Prints the process-wide list on standard error and clears it. Returns
/// true when the newest message was an error; false (printing nothing) for
/// an empty list.
bool ztReportStatus();
/// When an error is pending, pushes the formatted text as a further error;
/// then reports as ztReportStatus().
bool ztReportError(const char *fmt, ...) __attribute__((format(printf, 1, 2)));

/// When on, pushing an error aborts the process right after the push. Off at
/// start; nothing in the system turns it on.
void ztSetAbortOnError(bool on);

/// A cancel hook answers true when the long operation polling it should stop.
using ZtCancelHook = bool (*)(void *data);
/// Installs the process-wide cancel hook and the pointer it is given (both
/// null at start; null removes the hook).
void ztSetCancelHook(ZtCancelHook hook, void *data);
/// When the installed hook answers true, pushes the error "Canceled." and
/// returns true; otherwise false.
bool ztCheckCancel();

#endif // LW_TOOLKIT_TEXT_ZTSTATUS_H
