#pragma once
#include <utility>

#include "save/stores.h"

// Whether the player has been through the lesson, and the lesson's end written to the
// record: all the HUD's guide asks of the record, and its one write.
class ILessonRecord {
 public:
  virtual ~ILessonRecord() = default;
  virtual bool Guided() const = 0;
  // The lesson is over: the record says so at once (saved), and it never shows again.
  virtual void LessonDone() = 0;
};

// The lesson's flag in a player record, reached afresh on every call.
class RecordLesson final : public ILessonRecord {
 public:
  explicit RecordLesson(RecordSource record) : _record(std::move(record)) {}
  bool Guided() const override;
  void LessonDone() override;

 private:
  RecordSource _record;
};
