//===- description/ZaMDBodyIds.h - Ids of the BODY records ------*- C++ -*-===//
//
// ZaMDBodyIds gives the BODY records of a description their body ids, in
// record order: a record with an ID takes it, a record without one takes a
// counter that starts at 1; after each record the counter is that record's
// id plus one. An id outside 1 to 10,000,000 and an id that an earlier
// record already has (given or counted) are refused, so every record ends
// up in a slot of its own. The reader tests the records with it as it
// stores them, and the conversion into a graphic model numbers them with it.
//
//===----------------------------------------------------------------------===//

#ifndef LW_DESCRIPTION_ZAMDBODYIDS_H
#define LW_DESCRIPTION_ZAMDBODYIDS_H

#include <unordered_set>

class ZaMDBody;

class ZaMDBodyIds {
public:
  /// The id of the next record into id; false after pushing "Multiple
  /// bodies have id %d." or the out-of-range message.
  bool assign(const ZaMDBody &body, int &id);

private:
  int counter_ = 1;
  std::unordered_set<int> taken_;
};

#endif // LW_DESCRIPTION_ZAMDBODYIDS_H
