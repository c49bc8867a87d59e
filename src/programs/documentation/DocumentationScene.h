#pragma once
// Builds the report browser into the main scene: the browser page with the report head, the
// information rows and the stored files, the archive of reports, the picture viewer, the
// wait spinner and the keyboards for the report name and the photo name.
//
// Object paths:
//   Canvas/Documentation/{Header/{Title, BackButton, ArchiveButton},
//     Browser/Content/{Head/{Title, LogoButton/Logo}, Info1..Info5/{Symbol, Input},
//       File<n>/{Icon, Check, ViewButton}},
//     Footer/{PhotoButton, SelectAllButton, SaveButton}, Spinner}
//   Canvas/ReportArchive/{Header/{Title, BackButton},
//     Reports/Content/File<n>/{Icon, Check, OpenButton}, Footer/{DeleteButton, ShareButton}}
//   Overlay/PictureViewer/{Picture, CloseButton}
namespace tx {

class AppState;
struct MainScene;

AppState* BuildDocumentationState(MainScene& scene);

}  // namespace tx
