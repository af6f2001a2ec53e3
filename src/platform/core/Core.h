#pragma once

// Everything a component needs from the engine's object model.
#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Describe.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/Sequence.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
