#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/SceneObject.h"

namespace Platform::Engine {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

// An authored asset that is not a scene object: config assets, sprites, text.
class Asset : public Object {
public:
    const std::string& Name() const { return name; }
    std::string name;
};

// A config asset: authored data of a type of the game, loaded from JSON.
class ScriptableObject : public Asset {};

// A named image. Where no picture exists the sprite is a coloured rectangle of its size.
class Sprite : public Asset {
public:
    float width = 0, height = 0;
    Color color;
    std::string image;  // a picture file under the content folder, when there is one
};

class TextAsset : public Asset {
public:
    std::string text;
};

// Geometry of a renderer; only its size is known here.
class Mesh : public Asset {
public:
    int vertexCount = 0;
};

// A shader with its colour, as renderers share it.
class Material : public Asset {
public:
    std::string shader;
    Color color;
};

// An authored scene: the root objects a scene load instantiates, as templates.
class SceneAsset : public Asset {
public:
    std::vector<std::unique_ptr<SceneObject>> objects;
};

// A video clip: the video stand-in records what it was asked to play.
class VideoClip : public Asset {
public:
    std::string file;   // a video file under the content folder, when there is one
    double length = 0;  // seconds
};

}  // namespace Platform::Engine
