#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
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
    // The edges a sliced image keeps unstretched (left, bottom, right, top), in the sprite's
    // pixels; one sprite pixel is one canvas unit.
    std::array<float, 4> border{};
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

// A shader with its colour and its named parameters, as renderers share it. The parameters are
// those the shader declares (authored with the material): writing one the shader lacks changes
// nothing, reading it gives 0 (a colour: clear black). Ids come from PropertyToID.
class Material : public Asset {
public:
    std::string shader;
    Color color;

    // The same id for the same name for the whole run.
    static int PropertyToID(std::string_view name);

    // Declares a parameter of the shader with its value (authored materials, tests).
    void AddFloat(std::string_view name, float value);
    void AddColor(std::string_view name, Color value);
    bool HasProperty(int id) const;
    bool HasProperty(std::string_view name) const { return HasProperty(PropertyToID(name)); }
    float GetFloat(int id) const;
    Color GetColor(int id) const;
    void SetFloat(int id, float value);
    void SetColor(int id, Color value);
    // How many parameter writes reached the material (writes the shader ignores do not count).
    int Writes() const { return writes; }

    // A new material with this one's shader, colour and parameter values (the engine's
    // new Material(source)); its name is this one's.
    std::unique_ptr<Material> Copy() const;

private:
    struct Property {
        int id = 0;
        bool isColor = false;
        float number = 0;
        Color colour{0, 0, 0, 0};
    };
    Property* Find(int id);
    const Property* Find(int id) const;

    std::vector<Property> properties;
    int writes = 0;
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
