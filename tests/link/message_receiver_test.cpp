/*
 * Checks how text from the plugin is sorted between two listener lists, replies on one side and
 * information on the other. The first test goes through the engine's message queue, where delivery
 * happens on the next tick; the second calls the handler directly.
 */
#include <gtest/gtest.h>

#include "link/MessageReceiver.h"
#include "platform/Engine.h"

namespace tx {
namespace {

using Texts = std::vector<std::string>;

TEST(MessageReceiver, RepliesAndInformationByMessage) {
  Engine engine;
  auto* receiver = engine.CreateObject("Receiver")->AddComponent<MessageReceiver>();
  Texts data, info;
  receiver->OnReceivedInfo.Add([&](const std::string& t) { info.push_back(t); });

  // No reply listener yet: a reply counts as information.
  engine.PostMessage("Receiver", "rxHandler", "<<0:T12345:3:Ok:1234:>>");
  engine.Tick(0.01);
  EXPECT_EQ(info, Texts{"<<0:T12345:3:Ok:1234:>>"});

  receiver->OnReceivedData.Add([&](const std::string& t) { data.push_back(t); });
  // A "<" anywhere makes a text a reply, as "x<0" shows, while the empty text counts as
  // information. The first reply stays in info, since it came before a data listener was added.
  for (const char* text : {"<<0:T12345:3:Ok:1234:>>", "discovery started", "", "x<0"})
    engine.PostMessage("Receiver", "rxHandler", text);
  engine.Tick(0.01);
  EXPECT_EQ(data, (Texts{"<<0:T12345:3:Ok:1234:>>", "x<0"}));
  EXPECT_EQ(info, (Texts{"<<0:T12345:3:Ok:1234:>>", "discovery started", ""}));
}

TEST(MessageReceiver, NobodyListeningDropsTheText) {
  Engine engine;
  auto* receiver = engine.CreateObject("Receiver")->AddComponent<MessageReceiver>();
  receiver->rxHandler("found bt:VORN-2220-12345;00:11:22:33:44:55");  // no listener, no effect
  Texts data;
  receiver->OnReceivedData.Add([&](const std::string& t) { data.push_back(t); });
  // The data listener is there by now, but this text holds no "<" and is not diverted to it. The
  // information list has no listener, so the text is dropped.
  receiver->rxHandler("found bt:VORN-2220-12345;00:11:22:33:44:55");
  EXPECT_TRUE(data.empty());
}

}  // namespace
}  // namespace tx
