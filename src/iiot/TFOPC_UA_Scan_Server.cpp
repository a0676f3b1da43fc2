/*
 * Lists the variables a search finds on one server, each with a read box and a write box. Scan
 * stores the request in Server and shows the dialog modally. showEvent clears the table and, when
 * the request has an address, shows the waiting label, disables OK and arms the one-shot
 * Timer_Scan. Timer_ScanTimer creates and starts job_, step_timer_ then polls Step until the job
 * leaves Waiting, and Finish copies the found variables into List_Var and fills the grid. reject
 * cancels and drops any running job. After OK, Scan reads each row's two boxes into picks.
 */
#include "iiot/TFOPC_UA_Scan_Server.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QString>
#include <QTimer>

#include "platform/Grid.h"
#include "platform/Messages.h"
#include "platform/Modal_Window.h"
#include "platform/Window_Look.h"
#include "common/UComon.h"
#include "common/ULanguage.h"

// The program-wide instance pointer, null until an instance is assigned to it.
TFOPC_UA_Scan_Server* FOPC_UA_Scan_Server = nullptr;

namespace {

constexpr int Width = 1035;
constexpr int Height = 337;
// Columns 1 and 2 are the read and write check boxes; the other columns are read-only text.
constexpr int Cols = 9;
// The grid starts 40 px below the title panel, leaving room for the select and clear buttons.
constexpr int Grid_Top = plat::Title_Panel_Height + 40;
constexpr int Bar_Height = 40;
// The widths add up to 1014 px, within the 1035 px window.
const int Col_Widths[Cols] = {34, 50, 50, 230, 100, 230, 100, 120, 100};

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

TFOPC_UA_Scan_Server::TFOPC_UA_Scan_Server(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FOPC_UA_Scan_Server"));
  setModal(true);
  plat::Apply_Window_Look(this, Width, Height);
  const plat::Title_Panel title = plat::Add_Title_Panel(this, SW_Code, SW_Desc);
  L_SW_Code = title.L_SW_Code;
  L_SW_Desc = title.L_SW_Desc;
  auto button = [this](const char* name, int x, int y) {
    auto* b = new QPushButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    b->setGeometry(x, y, 110, 28);
    return b;
  };
  const int y = plat::Title_Panel_Height + 6;
  Btn_SelectAllRead = button("Btn_SelectAllRead", 8, y);
  Btn_ClearAllRead = button("Btn_ClearAllRead", 124, y);
  Btn_SelectAllWrite = button("Btn_SelectAllWrite", 256, y);
  Btn_ClearAllWrite = button("Btn_ClearAllWrite", 372, y);
  // OK and Cancel sit on either side of the centre: with 1035 / 2 = 517, OK is at x 401 and Cancel
  // at 523.
  Btn_OK = button("Btn_OK", Width / 2 - 116, Height - Bar_Height + 6);
  Btn_Cancel = button("Btn_Cancel", Width / 2 + 6, Height - Bar_Height + 6);

  ACG_OPC_UA_Scan_Var = new plat::TGrid(this);
  ACG_OPC_UA_Scan_Var->setObjectName(QStringLiteral("ACG_OPC_UA_Scan_Var"));
  ACG_OPC_UA_Scan_Var->setGeometry(0, Grid_Top, Width, Height - Grid_Top - Bar_Height);
  plat::TGrid& g = *ACG_OPC_UA_Scan_Var;
  g.Set_ColCount(Cols);
  // Row 0 holds the headers and row 1 is a single empty row.
  g.Set_RowCount(2);
  for (int c = 0; c < Cols; ++c) {
    const bool box = c == 1 || c == 2;
    g.Set_Column_Editor(c, box ? plat::Col_Editor::Data_Check_Box : plat::Col_Editor::Text);
    g.Set_Column_Read_Only(c, !box);
    g.Set_Column_Width(c, Col_Widths[c]);
  }

  LWaiting = new QLabel(this);
  LWaiting->setObjectName(QStringLiteral("LWaiting"));
  QFont big = LWaiting->font();
  big.setPixelSize(32);
  big.setBold(true);
  LWaiting->setFont(big);
  LWaiting->setAlignment(Qt::AlignCenter);
  // The waiting label lies over the upper part of the grid and stays hidden until a scan starts.
  LWaiting->setGeometry(0, Grid_Top + 40, Width, 60);
  LWaiting->hide();

  Timer_Scan = new QTimer(this);
  // Fires once, as the delay before the job starts. step_timer_ below repeats until it is stopped.
  Timer_Scan->setSingleShot(true);
  connect(Timer_Scan, &QTimer::timeout, this, [this] { Timer_ScanTimer(); });
  step_timer_ = new QTimer(this);
  connect(step_timer_, &QTimer::timeout, this, [this] { Step(); });

  connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);
  connect(Btn_Cancel, &QPushButton::clicked, this, [this] { reject(); });
  // The boxes hold "Y" or "N"; Scan compares against "Y".
  connect(Btn_SelectAllRead, &QPushButton::clicked, this, [this] { Set_All(1, "Y"); });
  connect(Btn_ClearAllRead, &QPushButton::clicked, this, [this] { Set_All(1, "N"); });
  connect(Btn_SelectAllWrite, &QPushButton::clicked, this, [this] { Set_All(2, "Y"); });
  connect(Btn_ClearAllWrite, &QPushButton::clicked, this, [this] { Set_All(2, "N"); });
  Set_Lang();
}

TFOPC_UA_Scan_Server::~TFOPC_UA_Scan_Server() = default;

void TFOPC_UA_Scan_Server::Set_Lang() {
  plat::Set_Window_Texts(this, L_SW_Desc, Txt(4500), Txt(4501));
  QPushButton* buttons[] = {Btn_OK, Btn_Cancel, Btn_SelectAllRead, Btn_ClearAllRead};
  for (int i = 0; i < 4; ++i) {
    buttons[i]->setText(Q(Txt(4502 + i)));
    buttons[i]->setToolTip(Q(Txt(4506 + i)));
  }
  Btn_SelectAllWrite->setText(Q(Txt(4526)));
  Btn_ClearAllWrite->setText(Q(Txt(4527)));
  Btn_SelectAllWrite->setToolTip(Q(Txt(4528)));
  Btn_ClearAllWrite->setToolTip(Q(Txt(4529)));
  // A header id of 0 means column 8 gets the fixed text "Read/Write" instead of a Txt entry.
  const int headers[Cols] = {4510, 4511, 4524, 4512, 4513, 4514, 4515, 4516, 0};
  for (int c = 0; c < Cols; ++c)
    ACG_OPC_UA_Scan_Var->Set_Cells(c, 0, headers[c] ? Txt(headers[c]) : std::string("Read/Write"));
  LWaiting->setText(Q(Txt(4523)));
}

bool TFOPC_UA_Scan_Server::Scan(const iiot::OPC_UA_Scan_Request& request,
                                std::vector<iiot::OPC_UA_Scan_Pick>& picks) {
  // picks is cleared first, so it is empty whenever false is returned: on cancel, or when nothing
  // was listed.
  Server = request;
  picks.clear();
  if (plat::Show_Modal(this) != QDialog::Accepted || List_Var.empty()) return false;
  for (size_t i = 0; i < List_Var.size(); ++i) {
    // Grid rows start at 1 because row 0 holds the headers.
    const int row = static_cast<int>(i) + 1;
    picks.push_back({List_Var[i], ACG_OPC_UA_Scan_Var->Cells(1, row) == "Y", ACG_OPC_UA_Scan_Var->Cells(2, row) == "Y"});
  }
  return true;
}

// Returns the grid to its headers plus one blank row.
void TFOPC_UA_Scan_Server::Reduce_Table() {
  plat::TGrid& g = *ACG_OPC_UA_Scan_Var;
  g.Set_RowCount(2);
  for (int c = 0; c < Cols; ++c) g.Set_Cells(c, 1, "");
}

void TFOPC_UA_Scan_Server::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  Reduce_Table();
  List_Var.clear();
  // With no address there is nothing to scan, so the empty list is shown at once.
  if (!Server.address.empty()) {
    waiting_ = true;
    LWaiting->show();
    LWaiting->raise();
    Btn_OK->setEnabled(false);
    Timer_Scan->start(Timing.start_ms);
  } else {
    Show_List();
  }
}

void TFOPC_UA_Scan_Server::Timer_ScanTimer() {
  Timer_Scan->stop();
  // Uses Folder when it is set, otherwise Program_Folder.
  job_ = std::make_unique<iiot::OPC_UA_Scan_Job>(Folder.empty() ? Program_Folder : Folder, Timing);
  // Polling starts only while the job is still waiting. A job that ends at Start is finished at
  // once.
  if (job_->Start(Server.address, Server.min, Server.max) == iiot::OPC_UA_Scan_Job::State::Waiting)
    step_timer_->start(Timing.step_ms);
  else
    Finish();
}

void TFOPC_UA_Scan_Server::Step() {
  // With no job, for example after reject dropped it, the polling stops.
  if (!job_) {
    step_timer_->stop();
    return;
  }
  if (job_->Step() != iiot::OPC_UA_Scan_Job::State::Waiting) Finish();
}

void TFOPC_UA_Scan_Server::Finish() {
  step_timer_->stop();
  // The job moves into a local, so the window holds no job from here on, while the local keeps it
  // alive for Found, Current and Error.
  std::unique_ptr<iiot::OPC_UA_Scan_Job> job = std::move(job_);
  List_Var = job->Found();
  waiting_ = false;
  LWaiting->hide();
  Btn_OK->setEnabled(true);
  Show_List();
  // The error is shown after the list, so any variables found before the failure stay listed.
  if (job->Current() == iiot::OPC_UA_Scan_Job::State::Failed) plat::Show_Error(job->Error());
}

void TFOPC_UA_Scan_Server::Show_List() {
  LWaiting->hide();
  plat::TGrid& g = *ACG_OPC_UA_Scan_Var;
  // An empty result leaves only the header and blank row.
  if (List_Var.empty()) {
    Reduce_Table();
    return;
  }
  g.Begin_Update();
  g.Set_RowCount(static_cast<int>(List_Var.size()) + 1);
  for (size_t i = 0; i < List_Var.size(); ++i) {
    // Row i + 1 takes the cells Scan_Row_Cells builds for variable i; at least Cols entries are
    // read.
    const std::vector<std::string> cells = iiot::Scan_Row_Cells(List_Var[i], static_cast<int>(i) + 1);
    for (int c = 0; c < Cols; ++c) g.Set_Cells(c, static_cast<int>(i) + 1, cells[static_cast<size_t>(c)]);
  }
  g.End_Update();
}

// With nothing listed there are no boxes to set. Otherwise every data row from 1 on is set,
// leaving the header untouched.
void TFOPC_UA_Scan_Server::Set_All(int col, const char* value) {
  if (List_Var.empty()) return;
  plat::TGrid& g = *ACG_OPC_UA_Scan_Var;
  g.Begin_Update();
  for (int r = 1; r < g.RowCount(); ++r) g.Set_Cells(col, r, value);
  g.End_Update();
}

// The timers are stopped before the job is cancelled, so no step runs on a cancelled job.
void TFOPC_UA_Scan_Server::reject() {
  // Ends the wait at once: the program is stopped and nothing is handed back.
  Timer_Scan->stop();
  step_timer_->stop();
  if (job_) {
    job_->Cancel();
    job_.reset();
  }
  List_Var.clear();
  waiting_ = false;
  LWaiting->hide();
  Btn_OK->setEnabled(true);
  QDialog::reject();
}
