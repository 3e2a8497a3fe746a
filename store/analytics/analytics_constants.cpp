/*
 * Registers the constants' component without fields or methods, as its values are compile-time.
 */
#include "store/analytics/analytics_constants.h"

#include "engine/core/class_db.h"

namespace game {

void RegisterAnalyticsConstantsClass() {
  engine::ClassDB::Class<AnalyticsConstants, engine::Behaviour>("AnalyticsConstants");
}

}  // namespace game
