#include "play/lesson_record.h"

#include "save/data_mgr.h"

bool RecordLesson::Guided() const { return _record().Guided(); }

void RecordLesson::LessonDone() { _record().Guided(true); }
