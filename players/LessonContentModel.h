#pragma once

// The records that carry lesson content from the back end's answers to the
// lesson screen: a unit's steps and its lessons, frame by frame. The records
// of exercise content they share with the review screen and the exercise
// components are in exercises/ExerciseContent.h. As those, each record is
// built once by a parser and handed out as a shared, immutable object that
// readers navigate from the holders of LessonLearingUI; only number_of_block
// is converted from the server's text form.

#include <cstdint>
#include <memory>

#include "exercises/ExerciseContent.h"

// One step of a unit, in the order of the unit's path.
struct UnitResultObj {
    OptionalText lesson_id;   // absent for an exercise step
    OptionalText exercise_id; // absent for a lesson step
    OptionalText flowtype;    // "lesson" or "exercise"
    OptionalText complete;    // "True" when the learner already completed the step
};

// One content block of a lesson frame.
struct LessonFrameBlockObj {
    OptionalText type; // "card", "html", "image" or "audio"; anything else shows like "card"
    OptionalText card_id;
    OptionalText is_card_veyari; // "Y": show the card's Veyari text
    OptionalText is_card_english;
    OptionalText is_card_audio;
    OptionalText is_card_video;
    OptionalText is_card_image;
    OptionalText imageUrl;
    OptionalText audioUrl;
    OptionalText videoUrl;
    OptionalText custom_html;
    std::shared_ptr<const CardObj> cardObj;
};

// One page of a lesson, showing one to three blocks.
struct LessonFrameObject {
    OptionalText lessonFrameId;
    OptionalText lessonFrameName;
    std::int32_t number_of_block = 0; // 1, 2 or 3; any other value shows no block
    OptionalText frameAudioUrl;
    RecordList<LessonFrameBlockObj> LessonFrameBlockList;
};

// One lesson.
struct LessonDetailsObject {
    OptionalText lessonId;
    OptionalText lessonName;
    RecordList<LessonFrameObject> LessonFrameList;
    OptionalText isCompletedStatus;
};
