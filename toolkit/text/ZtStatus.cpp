//===- toolkit/text/ZtStatus.cpp - Messages, lists and pushing ------------===//

#include "toolkit/text/ZtStatus.h"
#include "toolkit/containers/ZtArray.h"
#include "toolkit/text/ZtFormatText.h"

#include <cstdlib>

// Keeps failures as a linked chain, newest first, in which a message owns the older ones behind
// it. The overloads of error and warning meet in push, which puts a new message at the head, and
// ztError and ztWarning hand their text to the one process-wide list. Copying and deleting run
// through copyChain and deleteChain, loops whose stack use stays the same however many messages
// have piled up.
ZtStatus ztStatus;

namespace {

bool abortOnError = false;
ZtCancelHook cancelHook = nullptr;
void *cancelData = nullptr;

} // namespace

//===--- Messages ---------------------------------------------------------===//

ZtStatusMessage *ZtStatusMessage::copyChain(const ZtStatusMessage *first) {
  ZtStatusMessage *head = nullptr;
  // tail points at the link to fill next, first head and then the next_ of the latest copy. The
  // copies thus keep the source's order, and a null first gives null without a special case.
  ZtStatusMessage **tail = &head;
  for (const ZtStatusMessage *m = first; m; m = m->next_) {
    *tail = new ZtStatusMessage(m->kind_, m->text_, nullptr);
    tail = &(*tail)->next_;
  }
  return head;
}

void ZtStatusMessage::deleteChain(ZtStatusMessage *first) {
  while (first) {
    ZtStatusMessage *next = first->next_;
    // The destructor deletes whatever next_ still holds, so the link is cut first. Otherwise
    // deleting this message would take the older ones with it and leave next dangling.
    first->next_ = nullptr;
    delete first;
    first = next;
  }
}

ZtStatusMessage::ZtStatusMessage(const ZtStatusMessage &other)
    : kind_(other.kind_), text_(other.text_), next_(copyChain(other.next_)) {}

ZtStatusMessage::~ZtStatusMessage() { deleteChain(next_); }

ZtStatusMessage &ZtStatusMessage::operator=(const ZtStatusMessage &other) {
  if (this == &other)
    return *this;
  // Everything is copied before the old chain goes, since other may be a
  // message of that chain.
  ZtStatusKind kind = other.kind_;
  ZtStr text = other.text_;
  ZtStatusMessage *older = copyChain(other.next_);
  deleteChain(next_);
  kind_ = kind;
  text_ = text;
  next_ = older;
  return *this;
}

void ZtStatusMessage::prependLine(const ZtStr &line) {
  text_ = line + "\n" + text_;
}

void ZtStatusMessage::appendLine(const ZtStr &line) {
  text_ = text_ + "\n" + line;
}

//===--- Lists ------------------------------------------------------------===//

ZtStatus::ZtStatus(const ZtStatus &other)
    : head_(ZtStatusMessage::copyChain(other.head_)) {}

ZtStatus::~ZtStatus() { clear(); }

ZtStatus &ZtStatus::operator=(const ZtStatus &other) {
  if (this != &other) {
    // Copying comes first so that an allocation that throws leaves the present messages on this
    // list.
    ZtStatusMessage *copy = ZtStatusMessage::copyChain(other.head_);
    clear();
    head_ = copy;
  }
  return *this;
}

void ZtStatus::clear() {
  ZtStatusMessage::deleteChain(head_);
  head_ = nullptr;
}

void ZtStatus::push(ZtStatusKind kind, const ZtStr &text) {
  // The old head becomes next_ of the new message, which now owns it. The abort test follows, so
  // the message is already on the list when the process stops.
  head_ = new ZtStatusMessage(kind, text, head_);
  if (kind == ZtStatusKind::Error && abortOnError)
    std::abort();
}

void ZtStatus::error(const char *fmt, ...) {
  ZT_FORMAT_VARARGS(text, fmt);
  push(ZtStatusKind::Error, text);
}

void ZtStatus::error(const ZtStr &text) { push(ZtStatusKind::Error, text); }

void ZtStatus::warning(const char *fmt, ...) {
  ZT_FORMAT_VARARGS(text, fmt);
  push(ZtStatusKind::Warning, text);
}

void ZtStatus::warning(const ZtStr &text) { push(ZtStatusKind::Warning, text); }

bool ZtStatus::hasError() const { return head_ && head_->isError(); }

bool ZtStatus::hasWarning() const { return head_ && head_->isWarning(); }

void ZtStatus::prependLine(const char *fmt, ...) {
  if (!head_)
    return;
  ZT_FORMAT_VARARGS(line, fmt);
  // Only the text changes: the kind stays, so hasError() answers as before.
  head_->prependLine(line);
}

void ZtStatus::appendLine(const char *fmt, ...) {
  if (!head_)
    return;
  ZT_FORMAT_VARARGS(line, fmt);
  head_->appendLine(line);
}

//===--- The process-wide list --------------------------------------------===//

void ztError(const char *fmt, ...) {
  ZT_FORMAT_VARARGS(text, fmt);
  ztStatus.error(text);
}

void ztError(const ZtStr &text) { ztStatus.error(text); }

void ztWarning(const char *fmt, ...) {
  ZT_FORMAT_VARARGS(text, fmt);
  ztStatus.warning(text);
}

void ztWarning(const ZtStr &text) { ztStatus.warning(text); }

void ztSetAbortOnError(bool on) { abortOnError = on; }

void ztSetCancelHook(ZtCancelHook hook, void *data) {
  cancelHook = hook;
  cancelData = data;
}

bool ztCheckCancel() {
  // Polling again after a true answer asks the hook again and can push a second "Canceled.".
  if (cancelHook && cancelHook(cancelData)) {
    ztError("Canceled.");
    return true;
  }
  return false;
}

void ztReportArrayAllocationError() { ztError("Memory allocation error."); }
