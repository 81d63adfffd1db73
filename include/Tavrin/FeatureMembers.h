// Declares one public reference member per line of a feature list (*.def): the quick
// properties of cameras and transport layers.
#pragma once

#include "Tavrin/GenApiFwd.h"

#define TAVRIN_FEATURE_MEMBER(Kind, Name) ::Tavrin::GenApi::I##Kind& Name;
#define TAVRIN_ENUM_FEATURE_MEMBER(Name, EnumType) ::Tavrin::GenApi::IEnumerationT<EnumType>& Name;
