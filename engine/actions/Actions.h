#pragma once
// Every action kind and easing, for callers that build sequences:
//   node->runAction(RepeatForever::create(Sequence::create(
//       MoveBy::create(0.4, {1, -10}), MoveBy::create(0.4, {-1, 10}))));

#include "engine/actions/Action.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseAction.h"
#include "engine/actions/Easing.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Move.h"
#include "engine/actions/ProgressTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/Tint.h"
#include "engine/actions/Visibility.h"
