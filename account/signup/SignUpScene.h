#pragma once

namespace engine {
class Scene;
}

// "SignUpScene": the form (name, e-mail, password twice, date of birth), the
// date-of-birth picker and the loading panel, in one set of controls that the
// layout switch arranges: the form on a card between the logo and the next
// steps in landscape, under the logo in portrait.
void BuildSignUpScene(engine::Scene& scene);
