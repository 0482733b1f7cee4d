/*
 * Feeds hand-made calls to EliminationRequestGate and checks the verdict, first for malformed or
 * unwanted requests and then for the cooldown across several calls to the same gate. Game time is
 * passed in as a number, so no test has to wait.
 */
#include "online/EliminationRequestGate.h"

#include <gtest/gtest.h>

#include <vector>

#include "online/NetworkTemplates.h"

namespace CodeBase::Online {
namespace {

using Verdict = EliminationRequestGate::Verdict;
using Sdk::Rooms::PlayerInfo;
using Sdk::Rooms::RpcCall;

RpcCall Request(Sdk::Rooms::PlayerNumber caller, std::vector<std::uint32_t> arguments)
{
    RpcCall call;
    call.object = 5;
    call.component = NetworkTemplates::CarComponent;
    call.call = NetworkTemplates::RequestEliminationCall;
    call.caller = caller;
    call.arguments = std::move(arguments);
    return call;
}

// Players 1 and 2 are in the room; the callers 9 and 0 used below are not.
const std::vector<PlayerInfo> Room{{1, "a", 0}, {2, "b", 0}};

struct HostileRequest {
    const char* what;
    RpcCall call;
    Verdict verdict;
};

TEST(EliminationRequests, WhatAHostileOrBrokenPeerSendsIsRefused)
{
    RpcCall otherCall = Request(2, {0});
    otherCall.call = 2;
    for (const HostileRequest& c : {HostileRequest{"a fall asked for", Request(2, {2}), Verdict::BadType},
             HostileRequest{"an unknown type", Request(2, {0xFFFFFFFFu}), Verdict::BadType},
             HostileRequest{"a client outside the room", Request(9, {0}), Verdict::NotAPlayer},
             HostileRequest{"no caller", Request(0, {0}), Verdict::NotAPlayer},
             HostileRequest{"no argument", Request(2, {}), Verdict::WrongCall},
             HostileRequest{"two arguments", Request(2, {0, 1}), Verdict::WrongCall},
             HostileRequest{"another call", otherCall, Verdict::WrongCall}}) {
        // A new gate for each row has no cooldown running at 10.0, so TooSoon cannot hide the
        // expected verdict.
        EliminationRequestGate gate;
        EXPECT_EQ(gate.Judge(c.call, Room, 10.0), c.verdict) << c.what;
    }
}

TEST(EliminationRequests, OneRequestPerHalfSecondIsAcceptedForACarWhoeverAsks)
{
    EliminationRequestGate gate;
    // Accepting at 10.0 blocks until 10.5. The refusal at 10.3 does not move that limit, and 10.5
    // itself passes, which sets the next limit to 11.0.
    EXPECT_EQ(gate.Judge(Request(2, {0}), Room, 10.0), Verdict::Accept);
    EXPECT_EQ(gate.Judge(Request(1, {1}), Room, 10.3), Verdict::TooSoon) << "0.3 s later, from another player";
    EXPECT_EQ(gate.Judge(Request(2, {1}), Room, 10.5), Verdict::Accept) << "0.5 s later";
    EXPECT_EQ(gate.Judge(Request(2, {1}), Room, 11.1), Verdict::Accept);
}

TEST(EliminationRequests, ARefusedRequestDoesNotStartTheCooldown)
{
    EliminationRequestGate gate;
    EXPECT_EQ(gate.Judge(Request(9, {0}), Room, 10.0), Verdict::NotAPlayer);
    // A cooldown begun by the refusal at 10.0 would have made this one TooSoon.
    EXPECT_EQ(gate.Judge(Request(2, {0}), Room, 10.1), Verdict::Accept);
}

} // namespace
} // namespace CodeBase::Online
