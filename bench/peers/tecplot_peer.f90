! Reference converter for the Tecplot every-step job, written the plain way:
! sequential unformatted reads of the result file and formatted writes of
! each record. It gives the bench a peer to time korvaconv against and a
! second opinion on the bytes: both outputs must be identical.
!   tecplot_peer RESULT_FILE OUTPUT_FILE
PROGRAM TECPLOT_PEER
  IMPLICIT NONE
  INTEGER, PARAMETER :: MAXNODE = 5000, IN = 10, OUT = 20
  CHARACTER(LEN=4) :: TITLE(20)
  CHARACTER(LEN=1) :: CR
  CHARACTER(LEN=256) :: RESNAME, OUTNAME
  INTEGER :: NUMNP, NUMEL, ISTEP, NACT, I, J, K, N
  INTEGER :: NODE(MAXNODE,4), MAT(MAXNODE), NCODE(MAXNODE), NCNT(MAXNODE)
  DOUBLE PRECISION :: X(MAXNODE), Y(MAXNODE), P(MAXNODE), Q(MAXNODE)
  DOUBLE PRECISION :: VXE(MAXNODE), VYE(MAXNODE), VX(MAXNODE), VY(MAXNODE)
  DOUBLE PRECISION :: TIME, SCRATCH(2)

  IF (COMMAND_ARGUMENT_COUNT() /= 2) THEN
    WRITE (0,'(A)') 'usage: tecplot_peer RESULT_FILE OUTPUT_FILE'
    STOP 2
  END IF
  CALL GET_COMMAND_ARGUMENT(1, RESNAME)
  CALL GET_COMMAND_ARGUMENT(2, OUTNAME)
  CR = CHAR(13)

  OPEN (IN, FILE=RESNAME, STATUS='OLD', ACCESS='SEQUENTIAL', FORM='UNFORMATTED', ACTION='READ')
  ! Stream access: the record end gives a bare LF, so a trailing CR item
  ! makes every record end in CR LF.
  OPEN (OUT, FILE=OUTNAME, STATUS='REPLACE', ACCESS='STREAM', FORM='FORMATTED', ACTION='WRITE')

  READ (IN) TITLE
  READ (IN) NUMNP
  READ (IN) (X(I), Y(I), I = 1, NUMNP)
  READ (IN) NUMEL
  READ (IN) ((NODE(I,J), J = 1, 4), MAT(I), SCRATCH, I = 1, NUMEL)

  DO
    READ (IN, END=900) ISTEP, TIME
    READ (IN) (NCODE(I), P(I), Q(I), I = 1, NUMNP)
    READ (IN) (VXE(I), VYE(I), I = 1, NUMEL)

    NACT = COUNT(MAT(1:NUMEL) > 0)
    WRITE (OUT, 100) TIME, TITLE, CR, CR, NUMNP, NACT, CR

    ! Mean of the velocities of the active elements at each node.
    NCNT(1:NUMNP) = 0
    VX(1:NUMNP) = 0.0D0
    VY(1:NUMNP) = 0.0D0
    DO I = 1, NUMEL
      IF (MAT(I) <= 0) CYCLE
      K = 4
      IF (NODE(I,3) == NODE(I,4)) K = 3
      DO J = 1, K
        N = NODE(I,J)
        NCNT(N) = NCNT(N) + 1
        VX(N) = VX(N) + VXE(I)
        VY(N) = VY(N) + VYE(I)
      END DO
    END DO
    DO I = 1, NUMNP
      IF (NCNT(I) > 0) THEN
        VX(I) = VX(I) / DBLE(NCNT(I))
        VY(I) = VY(I) / DBLE(NCNT(I))
      END IF
    END DO

    DO I = 1, NUMNP
      WRITE (OUT, 110) X(I), Y(I), P(I), P(I) + Y(I), VX(I), VY(I), &
                       SQRT(VX(I) * VX(I) + VY(I) * VY(I)), CR
    END DO
    DO I = 1, NUMEL
      IF (MAT(I) > 0) WRITE (OUT, 120) (NODE(I,J), J = 1, 4), CR
    END DO
  END DO

900 CLOSE (IN)
  CLOSE (OUT)

100 FORMAT ('TITTLE = "TIME=',1P,E12.4,' ',20A4,'"',A1 &
            /'VARIABLES = "X","Y","P","H","VX","VY","V"',A1 &
            /'ZONE N= ',I5,', E= ',I5,', F=FEPOINT',A1)
110 FORMAT (1P,E12.4,6(',',1P,E12.4),A1)
120 FORMAT (I5,3(',',I5),A1)
END PROGRAM TECPLOT_PEER
