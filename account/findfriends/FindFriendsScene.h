#pragma once

namespace engine {
class Scene;
}

// "FindFriendsScene": the last onboarding step, the other users to add as friends.
void BuildFindFriendsScene(engine::Scene& scene);
