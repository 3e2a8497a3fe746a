#pragma once

#include <string>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "framework/invoker/invoker.h"
#include "support/event_log.h"

namespace ui_testing {

inline testing_support::EventLog& Notes() {
  static testing_support::EventLog log;
  return log;
}

// The target of scene events in tests: its method "Note" writes its text into Notes().
class NoteRecorder : public engine::Behaviour {
 public:
  void Note(const std::string& text) { Notes().Add(text); }

  static void Register() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::ClassDB::Class<NoteRecorder, engine::Behaviour>("NoteRecorder").Method("Note", &NoteRecorder::Note);
  }
};

// A listener that calls Note(text) on the NoteRecorder of `target`.
inline game::Invoker::Listener NoteListener(engine::GameObject* target, const std::string& text) {
  game::Invoker::Listener listener;
  listener.listener = target;
  listener.subListenerTypeName = "NoteRecorder";
  listener.methodName = "Note";
  listener.methodNameSimple = "Note";
  game::Invoker::Parameter parameter;
  parameter.SetStringParameter(text);
  listener.SetParameters({parameter});
  return listener;
}

}  // namespace ui_testing
