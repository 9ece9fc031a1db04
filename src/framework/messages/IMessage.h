#pragma once

#include "framework/messages/MessageTypes.h"

// Records that game features publish on the game's message broker. They carry data only, are
// never saved and are made anew for each publication.
namespace Project::Messages {

// Marks every message record.
struct IMessage {};

// A record about one object.
template <typename T>
struct ObjectMessage : IMessage {
    T obj;

    explicit ObjectMessage(T obj) : obj(obj) {}
};

// A record about one agent (T: a pointer to an agent controller).
template <typename T>
struct AgentMessage : ObjectMessage<T> {
    using ObjectMessage<T>::ObjectMessage;

    T Agent() const { return this->obj; }
};

struct FacilityMessage : ObjectMessage<IFacility*> {
    IFacility* Facility() const { return obj; }

protected:
    explicit FacilityMessage(IFacility* facility) : ObjectMessage(facility) {}
};

struct ResearchMessage : ObjectMessage<ResearchData*> {
    ResearchData* Research() const { return obj; }

protected:
    explicit ResearchMessage(ResearchData* research) : ObjectMessage(research) {}
};

}  // namespace Project::Messages
