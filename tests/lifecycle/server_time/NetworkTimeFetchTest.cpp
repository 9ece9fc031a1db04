/*
 * Exercises the walk over a remembered address and a list of hosts with a scripted network, so no
 * socket is opened. The fetch reaches the network through two callbacks, one that resolves a host
 * and one that exchanges with an address, and the fake journals both in a single list to make
 * their order testable. Most tests call the walk directly on the test thread. The last two build a
 * fetch object, whose worker runs the same callbacks on another thread and posts a result to be
 * polled.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "framework/system/DateTime.h"
#include "lifecycle/server_time/NetworkTimeFetch.h"

using Core::DateTime;
using Project::AddressFamily;
using Project::IPAddress;
using Project::NetworkTimeFetch;
using Project::NetworkTimeRequest;
using Project::NtpExchangeResult;

namespace {

const DateTime Answer(2030, 1, 2, 3, 4, 5, Core::DateTimeKind::Utc);

// The parsed optional is dereferenced unchecked, so the text must be a valid address literal.
IPAddress Ip(const char* text) {
    return *IPAddress::Parse(text);
}

// A scripted network: which addresses answer, what each host resolves to, and a journal of the
// calls in order ("lookup h", "v6 a", "v4 a").
struct FakeNetwork {
    // Tests brace-initialize the first two members in this order, answering addresses and then
    // host table; the journal has its own default and starts empty.
    std::vector<std::string> answering;
    std::map<std::string, std::vector<IPAddress>> hosts;
    std::vector<std::string> calls{};

    // Both callbacks capture this object, so it must outlive whatever holds the returned network.
    // A worker appends to the journal without a lock, so it must not be read while a fetch is
    // running.
    NetworkTimeFetch::Network Network() {
        NetworkTimeFetch::Network network;
        network.exchange = [this](const IPAddress& address, AddressFamily family, std::stop_token) {
            calls.push_back((family == AddressFamily::InterNetworkV6 ? "v6 " : "v4 ") +
                            address.ToString());
            // An address answers only when asked in its own family. An answering IPv4 address
            // therefore leaves two journal entries, "v6" without success and then "v4".
            const bool answers =
                family == address.Family() && std::find(answering.begin(), answering.end(),
                                                        address.ToString()) != answering.end();
            return answers ? NtpExchangeResult{Answer, {}} : NtpExchangeResult{{}, "silent"};
        };
        network.resolve = [this](const std::string& host) -> std::optional<std::vector<IPAddress>> {
            calls.push_back("lookup " + host);
            const auto found = hosts.find(host);
            // An unknown host gives no list at all, which is different from a host that resolves
            // to an empty list.
            if (found == hosts.end()) return std::nullopt;
            return found->second;
        };
        return network;
    }
};

}  // namespace

TEST(NetworkTimeFetch, RememberedServerThatAnswersNeedsNoLookup) {
    FakeNetwork net{{"10.0.0.9"}, {{"a", {Ip("10.0.0.1")}}}};
    const auto result =
        NetworkTimeFetch::Run(NetworkTimeRequest{Ip("10.0.0.9"), {"a"}}, net.Network());
    EXPECT_EQ(result.time, Answer);
    EXPECT_FALSE(result.answeredBy.has_value());  // nothing new to remember
    // Host "a" could be resolved, but no lookup is journaled: the remembered address is tried in
    // both families before the list is touched.
    EXPECT_EQ(net.calls, (std::vector<std::string>{"v6 10.0.0.9", "v4 10.0.0.9"}));
}

TEST(NetworkTimeFetch, TriesEveryAddressOfEachHostInOrderUntilOneAnswers) {
    FakeNetwork net{{"10.0.0.3"},
                    {{"a", {Ip("2001:db8::1"), Ip("10.0.0.2")}},
                     {"b", {Ip("10.0.0.3")}},
                     {"c", {Ip("10.0.0.4")}}}};
    const auto result =
        NetworkTimeFetch::Run(NetworkTimeRequest{Ip("10.0.0.9"), {"a", "b", "c"}}, net.Network());
    EXPECT_EQ(result.time, Answer);
    EXPECT_EQ(result.answeredBy, Ip("10.0.0.3"));
    // Ten calls: two for the remembered address, one lookup and four attempts for "a", one lookup
    // and two attempts for "b". Host "c" is missing because the walk ends at the first answer.
    EXPECT_EQ(net.calls, (std::vector<std::string>{"v6 10.0.0.9", "v4 10.0.0.9",  // remembered
                                                   "lookup a", "v6 2001:db8::1",
                                                   "v4 2001:db8::1",              // IPv6 first
                                                   "v6 10.0.0.2", "v4 10.0.0.2",  //
                                                   "lookup b", "v6 10.0.0.3", "v4 10.0.0.3"}));
}

TEST(NetworkTimeFetch, NoTimeWhenNobodyAnswersOrALookupFails) {
    FakeNetwork silent{{}, {{"a", {Ip("10.0.0.1")}}, {"b", {Ip("10.0.0.2")}}}};
    auto result =
        NetworkTimeFetch::Run(NetworkTimeRequest{std::nullopt, {"a", "b"}}, silent.Network());
    EXPECT_EQ(result.time, DateTime());
    EXPECT_FALSE(result.answeredBy.has_value());
    // Each of the two hosts costs one lookup and two attempts, one per family, so 2 x 3 = 6.
    EXPECT_EQ(silent.calls.size(), 6u);
    EXPECT_FALSE(result.log.empty());

    // A name that does not resolve is logged and the next host is asked, which answers.
    FakeNetwork broken{{"10.0.0.2"}, {{"b", {Ip("10.0.0.2")}}}};
    result =
        NetworkTimeFetch::Run(NetworkTimeRequest{std::nullopt, {"missing", "b"}}, broken.Network());
    EXPECT_NE(result.time, DateTime());
    EXPECT_EQ(result.answeredBy, Ip("10.0.0.2"));
    EXPECT_EQ(broken.calls, (std::vector<std::string>{"lookup missing", "lookup b", "v6 10.0.0.2",
                                                      "v4 10.0.0.2"}));
    EXPECT_EQ(result.log, (std::vector<std::string>{"NTP: cannot resolve missing"}));
}

TEST(NetworkTimeFetch, WorkerPostsTheResultForTheMainLoop) {
    FakeNetwork net{{"10.0.0.1"}, {{"a", {Ip("10.0.0.1")}}}};
    // The worker starts with construction and uses the fake's callbacks, so the fake is declared
    // first and destroyed last.
    NetworkTimeFetch fetch(NetworkTimeRequest{std::nullopt, {"a"}}, net.Network());
    std::optional<Project::NetworkTimeResult> result;
    // Polled as the frame loop would, bounded.
    for (int frame = 0; frame < 500 && !result; ++frame) {
        // Does not wait: it gives nothing until the worker has posted, and the loop then sleeps 2
        // ms, for at least a second in total before giving up.
        result = fetch.TryTake();
        if (!result) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->time, Answer);
    EXPECT_FALSE(fetch.TryTake().has_value());  // taken once
}

TEST(NetworkTimeFetch, DestroyingAFetchStopsItsWorker) {
    // Incremented on the worker and read by the test thread, hence atomic. It is declared outside
    // the block so that it outlives the worker.
    std::atomic<int> exchanges{0};
    NetworkTimeFetch::Network network;
    network.exchange = [&exchanges](const IPAddress&, AddressFamily, std::stop_token stop) {
        ++exchanges;
        // Stands for a server that stays silent: it holds the worker for about a second unless the
        // stop token ends the wait early.
        for (int i = 0; i < 1000 && !stop.stop_requested(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return NtpExchangeResult{};
    };
    network.resolve = [](const std::string&) {
        return std::optional(std::vector{Ip("10.0.0.1"), Ip("10.0.0.2"), Ip("10.0.0.3")});
    };
    {
        // Three addresses in two families would make six exchanges. Leaving the block destroys the
        // fetch before the count is read, and the limit of two leaves room for the second family
        // of the first address.
        NetworkTimeFetch fetch(NetworkTimeRequest{std::nullopt, {"a"}}, network);
        // Waits until the worker is inside an exchange, so that destruction interrupts a wait in
        // progress and not a worker that has yet to begin.
        while (exchanges == 0)
            std::this_thread::yield();
    }
    // Stopped during the first address: the others were never tried.
    EXPECT_LE(exchanges.load(), 2);
}
