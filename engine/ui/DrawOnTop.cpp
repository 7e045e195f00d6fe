/*
 * Keeps one shared list of lifted components, appended on enable and erased on disable.
 */
#include "engine/ui/DrawOnTop.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<DrawOnTop*>& LiftedList()
{
    static std::vector<DrawOnTop*> lifted;
    return lifted;
}

} // namespace

// Covers destruction while still listed; erasing an absent pointer does nothing.
DrawOnTop::~DrawOnTop() { std::erase(LiftedList(), this); }

const std::vector<DrawOnTop*>& DrawOnTop::Lifted() { return LiftedList(); }

void DrawOnTop::OnEnable() { LiftedList().push_back(this); }

void DrawOnTop::OnDisable() { std::erase(LiftedList(), this); }

} // namespace engine
