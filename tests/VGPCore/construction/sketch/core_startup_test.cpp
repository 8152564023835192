// Core start-up and shutdown: every stage in order, undoing the stages reached on failure, and writing the preferences.

#include "VGPCore/construction/sketch/core_startup.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "VGPCore/base/colour_utils.h"
#include "VGPCore/base/core_allocator.h"
#include "VGPCore/base/deferred_callbacks.h"
#include "VGPCore/base/shutdown_callbacks.h"
#include "VGPCore/construction/heap_failure.h"
#include "VGPCore/construction/sketch/core_lifecycle_services.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/preferences_storage.h"
#include "VGPCore/construction/sketch/quit_request.h"
#include "VGPCore/construction/sketch/view_metrics.h"
#include "VGPCore/construction/sketch/worker_pool.h"
#include "VGPCore/document/streams/stream_layer.h"
#include "platform/services/code_page_table.h"
#include "support/recording_host.h"
#include "support/recording_platform.h"

namespace vgp {
namespace {

using Log = std::vector<std::string>;

// Every call of the start-up and shutdown seams, in one log with the
// preferences storage and the callbacks the tests register.
Log g_log;

// The stream table stands for a real one: a core block, made only when asked.
class RecordingLifecycle : public CoreLifecycleServices {
 public:
  bool tableExists = false;
  void* table = nullptr;

  bool StreamTableExists() override {
    g_log.push_back("StreamTableExists");
    return tableExists;
  }
  bool CreateStreamTable() override {
    g_log.push_back("CreateStreamTable");
    table = CoreAlloc(8 * 52);
    tableExists = table != nullptr;
    return tableExists;
  }
  void FreeStreamTable() override {
    g_log.push_back("FreeStreamTable");
    CoreFree(table);
    table = nullptr;
    tableExists = false;
  }
  int32_t ShowError(int32_t code, bool keepIdle) override {
    g_log.push_back("ShowError " + std::to_string(code) + (keepIdle ? " keep idle" : ""));
    return 1;
  }
  void ScaleStyleMetrics(double scale) override { g_log.push_back("ScaleStyleMetrics " + std::to_string(scale)); }
  void ResetStatusPrompt() override { g_log.push_back("ResetStatusPrompt"); }
  void FreeStatusPromptText() override { g_log.push_back("FreeStatusPromptText"); }
  void ResetPrintScale() override { g_log.push_back("ResetPrintScale"); }
  void FreeMenuItemBindings() override { g_log.push_back("FreeMenuItemBindings"); }
  void InitTypeNameTable() override { g_log.push_back("InitTypeNameTable"); }
  void FreePictureRegistry() override { g_log.push_back("FreePictureRegistry"); }
  void CloseRecentFontObservers() override { g_log.push_back("CloseRecentFontObservers"); }
  void ScheduleToolFolderScan(int32_t flag) override {
    g_log.push_back("ScheduleToolFolderScan " + std::to_string(flag));
  }
};

// A preferences "file" in memory; its defaults are recognisable values.
class FakePreferencesStorage : public PreferencesStorage {
 public:
  std::optional<PreferencesRecord> file;
  bool writeFails = false;

  void SetDefaults(PreferencesRecord& prefs, int32_t scope) override {
    g_log.push_back("SetDefaults " + std::to_string(scope));
    prefs = PreferencesRecord{};
    prefs.pickRadius = 3;
  }
  bool Read(PreferencesRecord& prefs) override {
    g_log.push_back("Read");
    if (!file) return false;
    prefs = *file;
    return true;
  }
  bool Write(const PreferencesRecord& prefs) override {
    g_log.push_back("Write " + std::to_string(prefs.startCount));
    if (writeFails) return false;
    file = prefs;
    return true;
  }
};

const Log kStartupCalls = {
    "StreamTableExists",
    "CreateStreamTable",
    "ScaleStyleMetrics 1.000000",
    "SetDefaults 1",
    "Read",
    "ResetStatusPrompt",
    "ResetPrintScale",
    "InitTypeNameTable",
    "ScheduleToolFolderScan 0",
};

class CoreStartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log.clear();
    savedPreferences_ = GlobalPreferences();
    InstallCoreLifecycleServices(&lifecycle_);
    InstallPreferencesStorage(&storage_);
    // Before start-up the program has no reserves.
    FreeMemoryReserves();
    live_ = CoreLiveBlocks();
  }
  void TearDown() override {
    SetCoreStageFailureHook(nullptr);
    SetHeapRefusalHook(nullptr);
    Core_Shutdown();
    EXPECT_EQ(CoreStagesReached(), 0);
    EXPECT_EQ(CoreLiveBlocks(), live_);
    InstallCoreLifecycleServices(nullptr);
    InstallPreferencesStorage(nullptr);
    GlobalPreferences() = savedPreferences_;
    // Other tests expect the reserves the allocator starts with.
    AllocateMemoryReserves();
  }

  // The log from the first entry equal to `from` on.
  static Log LogFrom(const std::string& from) {
    for (size_t i = 0; i < g_log.size(); ++i) {
      if (g_log[i] == from) return {g_log.begin() + static_cast<std::ptrdiff_t>(i), g_log.end()};
    }
    return {};
  }

  testing::ScopedRecordingPlatform platform_;
  testing::ScopedRecordingHost host_;
  RecordingLifecycle lifecycle_;
  FakePreferencesStorage storage_;
  PreferencesRecord savedPreferences_;
  int64_t live_ = 0;
};

// What the undo of the stages reached leaves: nothing of the core.
void ExpectNothingLeft() {
  EXPECT_EQ(CoreStagesReached(), 0);
  EXPECT_FALSE(CoreIsRunning());
  EXPECT_EQ(CoreSharedDataTable(), nullptr);
  EXPECT_EQ(GetCustomColors(), nullptr);
  EXPECT_FALSE(SmallReservePresent());
  EXPECT_FALSE(LargeReservePresent());
}

// A shutdown callback that notes its call and what had been undone by then.
void NoteShutdown(void* subject, void* data, int32_t event) {
  auto* lifecycle = static_cast<RecordingLifecycle*>(data);
  g_log.push_back(std::string("shutdown callback") + (subject ? " with subject" : "") + " event " +
                  std::to_string(event) + (CoreSharedDataTable() ? " +pictures" : "") +
                  (GetCustomColors() ? " +colours" : "") + (lifecycle->tableExists ? " +streams" : "") +
                  (SmallReservePresent() ? " +reserves" : ""));
}

TEST_F(CoreStartupTest, StartupRunsEveryStageAndLeavesTheCoreReady) {
  ResetQuitRequest();
  RaiseQuitRequest(1, 7);
  ASSERT_TRUE(Core_Startup());
  EXPECT_EQ(g_log, kStartupCalls);
  EXPECT_TRUE(CoreIsRunning());
  EXPECT_EQ(CoreStagesReached(), kCoreStageCount);
  EXPECT_TRUE(SmallReservePresent());
  EXPECT_TRUE(LargeReservePresent());
  EXPECT_NE(CoreSharedDataTable(), nullptr);
  ASSERT_NE(GetCustomColors(), nullptr);
  EXPECT_EQ(GetCustomColors()->colors.size(), 16u);
  EXPECT_EQ(GetDocumentDefaultEncoding(), EncodingOfSystemCodePage(936));
  EXPECT_EQ(CurrentViewMetrics().gridStep, 35.0);
  EXPECT_EQ(GlobalPreferences().pickRadius, 3);  // the defaults, no file
  EXPECT_EQ(GlobalPreferences().startCount, 1);
  // The quit request is cleared, its mode kept.
  EXPECT_EQ(GetQuitRequest(), 0);
  EXPECT_EQ(CurrentQuitRequest().writePreferences, 0);
  EXPECT_EQ(CurrentQuitRequest().mode, 7);

  // A second start-up of a running core changes nothing.
  g_log.clear();
  EXPECT_TRUE(Core_Startup());
  EXPECT_EQ(g_log, Log{});
}

TEST_F(CoreStartupTest, ShutdownReleasesWhatStartupMadeInReverseAndClosesTheShutdownListLast) {
  ASSERT_TRUE(Core_Startup());
  ASSERT_NE(AddShutdownCallback(&lifecycle_, NoteShutdown), nullptr);
  struct Queued {
    static int32_t Run(void*, int32_t mode) {
      g_log.push_back("deferred mode " + std::to_string(mode));
      return 1;
    }
  };
  QueueDeferredCallback(Queued::Run, nullptr);
  RaiseQuitRequest(1, 1);
  g_log.clear();
  Core_Shutdown();
  EXPECT_EQ(g_log, (Log{"Write 1", "deferred mode 1", "CloseRecentFontObservers", "FreePictureRegistry",
                        "FreeMenuItemBindings", "FreeStatusPromptText", "FreeStreamTable",
                        "shutdown callback event 0 +reserves"}));
  ExpectNothingLeft();
  EXPECT_EQ(DeferredCallbackCount(), 0);
  EXPECT_EQ(ShutdownCallbackCount(), 0);

  // Stopped: a second shutdown does nothing.
  g_log.clear();
  Core_Shutdown();
  EXPECT_EQ(g_log, Log{});
}

TEST_F(CoreStartupTest, AFailureAtAnyStageUndoesExactlyTheStagesReachedInReverse) {
  // The seam calls that undo each stage; the shutdown callback reports what
  // was already undone when stage 2 was.
  struct Undo {
    int32_t stage;
    std::string call;
  };
  const Undo undos[] = {
      {kCoreStageStatusAndQuit, "FreeStatusPromptText"},
      {kCoreStageStreamTable, "FreeStreamTable"},
      {kCoreStageShutdownList, "shutdown callback event 0 +reserves"},
  };
  for (int32_t failing = 1; failing <= kCoreStageCount; ++failing) {
    SCOPED_TRACE("failing stage " + std::to_string(failing));
    g_log.clear();
    ASSERT_NE(AddShutdownCallback(&lifecycle_, NoteShutdown), nullptr);
    int32_t stagesAsked = 0;
    SetCoreStageFailureHook([&](int32_t stage) {
      stagesAsked = stage;
      return stage == failing;
    });
    EXPECT_FALSE(Core_Startup());
    EXPECT_EQ(stagesAsked, failing);

    Log expected;
    for (const Undo& undo : undos) {
      if (undo.stage < failing) expected.push_back(undo.call);
    }
    Log undone;
    for (const std::string& call : g_log) {
      if (call.rfind("Free", 0) == 0 || call.rfind("shutdown callback", 0) == 0) undone.push_back(call);
    }
    EXPECT_EQ(undone, expected);
    ExpectNothingLeft();
    // Before stage 2 the list was never opened: the callback waits for a
    // start-up that gets that far.
    EXPECT_EQ(ShutdownCallbackCount(), failing <= kCoreStageShutdownList ? 1 : 0);
    CloseShutdownCallbacks();
    EXPECT_EQ(CoreLiveBlocks(), live_);

    // The next start-up starts from scratch.
    SetCoreStageFailureHook(nullptr);
    g_log.clear();
    ASSERT_TRUE(Core_Startup());
    EXPECT_EQ(g_log, kStartupCalls);
    Core_Shutdown();
  }
}

TEST_F(CoreStartupTest, APictureTableThatCannotBeMadeFailsStartupAndFreesStreamsAndReserves) {
  // The heap refuses the picture table's record, also after the reserves
  // were given back for it.
  SetHeapRefusalHook([](size_t bytes) { return bytes == sizeof(SharedDataTable); });
  EXPECT_FALSE(Core_Startup());
  EXPECT_EQ(LogFrom("ScheduleToolFolderScan 0"), Log{});
  EXPECT_EQ(LogFrom("FreeStatusPromptText"), (Log{"FreeStatusPromptText", "FreeStreamTable"}));
  ExpectNothingLeft();
  SetHeapRefusalHook(nullptr);

  g_log.clear();
  ASSERT_TRUE(Core_Startup());
  EXPECT_EQ(g_log, kStartupCalls);
  EXPECT_TRUE(LargeReservePresent());
}

TEST_F(CoreStartupTest, EveryHeapFailureDuringStartupLeavesNothingBehind) {
  std::vector<int32_t> results;
  const int failures = testing::SweepHeapFailures([&](int64_t) {
    const int32_t started = Core_Startup();
    results.push_back(started);
    if (started) {
      Core_Shutdown();
    } else {
      EXPECT_EQ(CoreStagesReached(), 0);
      EXPECT_EQ(CoreSharedDataTable(), nullptr);
    }
    EXPECT_EQ(lifecycle_.table, nullptr);
    EXPECT_EQ(CoreLiveBlocks(), live_);
  });
  // Two reserves, the worker pool's shutdown callback, the stream table, the
  // picture table and its slots: the missing reserves are no failure, the rest
  // are.
  EXPECT_EQ(failures, 6);
  EXPECT_EQ(results, (std::vector<int32_t>{0, 0, 0, 0, 0, 0, 1}));
}

TEST_F(CoreStartupTest, AStreamTableThatExistedIsKeptWhenStartupFailsAndFreedAtShutdown) {
  lifecycle_.tableExists = true;
  SetCoreStageFailureHook([](int32_t stage) { return stage == kCoreStageSharedData; });
  EXPECT_FALSE(Core_Startup());
  EXPECT_EQ(LogFrom("CreateStreamTable"), Log{});
  EXPECT_EQ(LogFrom("FreeStreamTable"), Log{});
  EXPECT_TRUE(lifecycle_.tableExists);

  SetCoreStageFailureHook(nullptr);
  ASSERT_TRUE(Core_Startup());
  g_log.clear();
  Core_Shutdown();
  EXPECT_NE(LogFrom("FreeStreamTable"), Log{});
  EXPECT_FALSE(lifecycle_.tableExists);
}

TEST_F(CoreStartupTest, OnlyTheQuitCommandWritesThePreferencesAndTheStartCountGrows) {
  // No file yet: the count starts from the defaults.
  ASSERT_TRUE(Core_Startup());
  EXPECT_EQ(GlobalPreferences().startCount, 1);
  RaiseQuitRequest(1, 1);  // what the Quit command asks
  Core_Shutdown();
  ASSERT_TRUE(storage_.file.has_value());
  EXPECT_EQ(storage_.file->startCount, 1);

  ASSERT_TRUE(Core_Startup());
  EXPECT_EQ(GlobalPreferences().startCount, 2);
  GlobalPreferences().pickRadius = 9;
  Core_Shutdown();  // the main window closed: no quit request
  EXPECT_EQ(storage_.file->startCount, 1);
  EXPECT_EQ(storage_.file->pickRadius, 3);

  ASSERT_TRUE(Core_Startup());
  RaiseQuitRequest(0, 1);  // a request that does not ask for the file
  Core_Shutdown();
  EXPECT_EQ(storage_.file->startCount, 1);

  ASSERT_TRUE(Core_Startup());
  EXPECT_EQ(GlobalPreferences().startCount, 2);
  RaiseQuitRequest(1, 1);
  Core_Shutdown();
  EXPECT_EQ(storage_.file->startCount, 2);
}

TEST_F(CoreStartupTest, AFailedPreferencesWriteLeavesTheFileAndShutdownCompletes) {
  storage_.file = PreferencesRecord{};
  storage_.file->startCount = 41;
  storage_.writeFails = true;
  ASSERT_TRUE(Core_Startup());
  RaiseQuitRequest(1, 1);
  g_log.clear();
  Core_Shutdown();
  EXPECT_EQ(g_log.front(), "Write 42");
  EXPECT_EQ(storage_.file->startCount, 41);
  ExpectNothingLeft();
}

TEST_F(CoreStartupTest, ShutdownCallbacksRunOnceAndRetiredOnesNotAtAll) {
  ASSERT_TRUE(Core_Startup());
  ObserverEntry* retired = AddShutdownCallback(&lifecycle_, NoteShutdown);
  ASSERT_NE(AddShutdownCallback(&lifecycle_, NoteShutdown), nullptr);
  g_log.clear();
  ObserverList_Retire(retired);  // its owner ended early and was called then
  EXPECT_EQ(g_log.size(), 1u);
  EXPECT_EQ(ShutdownCallbackCount(), 2);  // the other one and the worker pool's teardown
  g_log.clear();
  Core_Shutdown();
  EXPECT_EQ(LogFrom("shutdown callback event 0 +reserves"), Log{"shutdown callback event 0 +reserves"});
}

// The core keeps running once every reserve is spent: the work in it is the
// user's, and the reserves come back with the heap's room.
TEST_F(CoreStartupTest, TheCoreGoesOnWithEveryReserveSpentAndTakesThemBackLater) {
  ASSERT_TRUE(Core_Startup());
  ASSERT_TRUE(SmallReservePresent());
  ASSERT_TRUE(LargeReservePresent());
  SetHeapRefusalHook([](size_t) { return true; });
  EXPECT_EQ(CoreAlloc(64), nullptr);
  EXPECT_FALSE(SmallReservePresent());
  EXPECT_FALSE(LargeReservePresent());
  EXPECT_TRUE(RefillMemoryReserve());
  EXPECT_TRUE(CoreIsRunning());
  SetHeapRefusalHook(nullptr);
  EXPECT_FALSE(RefillMemoryReserve());
  EXPECT_TRUE(SmallReservePresent());
  EXPECT_TRUE(LargeReservePresent());
  Core_Shutdown();
  EXPECT_FALSE(SmallReservePresent());
  EXPECT_FALSE(LargeReservePresent());
}

// With the plain lifecycle services the core runs the real stream table, and
// its shutdown joins the worker threads.
TEST(CoreStartupPlainTest, StreamsAndWorkersLiveWhileTheCoreRuns) {
  testing::ScopedRecordingPlatform platform;  // four processors
  testing::ScopedRecordingHost host;
  const PreferencesRecord saved = GlobalPreferences();
  ASSERT_TRUE(Core_Startup());
  const StreamHandle handle = Stream_AllocHandle();
  EXPECT_EQ(handle, 1);
  Stream_FreeHandle(handle);
  {
    WorkerJob job;
    ASSERT_EQ(WorkerPool_Reserve(3, 8, job), 3);
    WorkerPool_Run([](void* share) { *static_cast<int64_t*>(share) = 7; }, job);
    EXPECT_EQ(*static_cast<int64_t*>(job.Share(2)), 7);
  }
  EXPECT_EQ(WorkerPool_WorkerCount(), 4);
  Core_Shutdown();
  EXPECT_EQ(WorkerPool_WorkerCount(), 0);
  EXPECT_EQ(Stream_AllocHandle(), 0);  // no table any more
  EXPECT_GE(platform.threadsStarted.load(), 2);
  GlobalPreferences() = saved;
  AllocateMemoryReserves();
}

// --- the quit request -------------------------------------------------------------------

TEST(QuitRequestTest, RaiseGetAndClear) {
  ResetQuitRequest();
  int32_t write = -1;
  int32_t mode = -1;
  EXPECT_EQ(GetQuitRequest(&write, &mode), 0);
  EXPECT_EQ(write, -1);  // nothing pending: the places are left alone
  RaiseQuitRequest(1, 3);
  EXPECT_EQ(GetQuitRequest(&write, &mode), 1);
  EXPECT_EQ(write, 1);
  EXPECT_EQ(mode, 3);
  EXPECT_EQ(GetQuitRequest(), 1);
  ClearQuitRequest();
  EXPECT_EQ(GetQuitRequest(), 0);
  EXPECT_EQ(CurrentQuitRequest().writePreferences, 1);
  EXPECT_EQ(CurrentQuitRequest().mode, 3);
  ResetQuitRequest();
  EXPECT_EQ(CurrentQuitRequest().writePreferences, 0);
  EXPECT_EQ(CurrentQuitRequest().mode, 3);
}

// --- view metrics -----------------------------------------------------------------------

TEST(ViewMetricsTest, PrintScalingScalesFromTheDefaultsAndTheDefaultsRestore) {
  ASSERT_EQ(SetDefaultViewMetrics(), 1);
  const ViewMetrics& m = CurrentViewMetrics();
  EXPECT_EQ(m.minimumTickStep, 3.5);
  EXPECT_EQ(m.polarStep, 15.0);
  EXPECT_EQ(m.axisTickHalfLength, 5);
  EXPECT_EQ(m.buttonFace[0], 5);
  EXPECT_EQ(m.tableCellInsets[0], 6);

  ScaleViewMetrics(2.0, 6.25);
  EXPECT_EQ(m.gridStep, 70.0);
  EXPECT_EQ(m.polarCellArea, 2000.0);
  EXPECT_EQ(m.minimumTickStep, 7.0);
  EXPECT_EQ(m.axisTickHalfLength, 31);  // 5 x 6.25 = 31.25, by the resolution ratio
  EXPECT_EQ(m.axisNumberGap, 4);
  EXPECT_EQ(m.textMargins[0], 8);
  EXPECT_EQ(m.tableLineWidth, 2);

  // Scaling starts from the defaults each time, and rounds half up.
  ScaleViewMetrics(1.5, 1.0);
  EXPECT_EQ(m.gridStep, 52.5);
  EXPECT_EQ(m.ruleMetrics[0], 2);  // 1.5
  EXPECT_EQ(m.ruleMetrics[1], 3);
  EXPECT_EQ(m.ruleMetrics[2], 5);  // 4.5
  EXPECT_EQ(m.buttonFace[5], 0);
  EXPECT_EQ(m.axisTickHalfLength, 5);

  SetDefaultViewMetrics();
  EXPECT_EQ(m.gridStep, 35.0);
  EXPECT_EQ(m.polarCellArea, 500.0);
}

}  // namespace
}  // namespace vgp
