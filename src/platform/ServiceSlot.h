#pragma once
// One replaceable service: the production implementation unless a test
// installed its own.
#include <memory>

template <class Service, class Default>
class ServiceSlot {
public:
    Service& get()
    {
        if (!m_current)
            m_current = std::make_unique<Default>();
        return *m_current;
    }
    // Gives back the previous service; null returns to the default.
    std::unique_ptr<Service> install(std::unique_ptr<Service> s)
    {
        auto old = std::move(m_current);
        m_current = std::move(s);
        return old;
    }

private:
    std::unique_ptr<Service> m_current;
};
