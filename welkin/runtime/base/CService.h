// Process-wide objects that are made on first use and destroyed together, newest first, when the filter object ends.
//
//     CReporter* GetReporter(bool create) {
//         static CServiceT<CReporter> service;
//         return service.Get(create);
//     }
//
// User-interface thread only.
#pragma once

#include <memory>

namespace Welkin {

// Destroys every service's instance in the reverse order of creation. The next request makes a fresh one.
void DestroyAllServices();

// A link of the chain of services that have an instance.
class CService {
public:
    CService(const CService&) = delete;
    CService& operator=(const CService&) = delete;

protected:
    CService() = default;
    virtual ~CService();

    void LinkAsNewest();

private:
    friend void DestroyAllServices();

    virtual void DestroyInstance() = 0;
    void Unlink();

    CService* older_ = nullptr;
};

// The static holder of one service. While an instance is being made or destroyed, the holder answers null.
template <class T>
class CServiceT final : public CService {
public:
    using Factory = std::unique_ptr<T> (*)();

    CServiceT() : CServiceT([] { return std::make_unique<T>(); }) {}
    explicit CServiceT(Factory createInstance) : createInstance_(createInstance) {}
    ~CServiceT() override { instance_.reset(); }

    // Null when there is no instance and `create` is false. If creation throws, the holder stays empty.
    T* Get(bool create) {
        if (!instance_ && create) {
            instance_ = createInstance_();
            if (instance_) {
                LinkAsNewest();
            }
        }
        return instance_.get();
    }

    // Replaces an existing instance by a fresh one, which keeps its place in the chain.
    void RecreateInstance() {
        if (instance_) {
            instance_.reset();
            instance_ = createInstance_();
        }
    }

private:
    void DestroyInstance() override { instance_.reset(); }

    Factory createInstance_;
    std::unique_ptr<T> instance_;
};

}  // namespace Welkin
